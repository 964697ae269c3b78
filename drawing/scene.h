#pragma once

#include "abacus.h"
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <array>
#include <optional>

// Where the scene's image lies on the drawing surface. The image is laid
// out at 1x, `image` large; it is drawn with its top-left corner at
// `origin`, each of its pixels `scale` surface pixels wide and high.
struct ScenePlace {
    QSize image;
    QPoint origin;
    qreal scale = 1;

    // The surface pixels an area of the image covers, wholly or in part.
    QRect onSurface(const QRect &inImage) const;
    QRegion onSurface(const QRegion &inImage) const;
    QRect bounds() const { return onSurface(QRect(QPoint(), image)); }
    // The surface pixels the image covers wholly.
    QRect inside() const;
    // The image pixels an area of the surface shows, wholly or in part.
    QRegion inImage(const QRegion &onSurface) const;
    // The image pixel a surface pixel belongs to: its place divided by the
    // scale, rounded down.
    QPoint imagePixel(QPoint onSurface) const;
    bool operator==(const ScenePlace &) const = default;
};

// In the window: an image of the surface's size at 1x, moved down on a
// tall window.
ScenePlace WindowPlace(QSize surfaceSize, int windowOuterHeight);

// Full screen: the image laid out as in the window, as large as the room
// allows and centred in it.
ScenePlace WallPlace(const QRect &room);

// Where the scene goes: the drawing surface, the place of the scene on it,
// and the part of the surface to draw (empty: all of it). What lies outside
// the scene's image is left as it is.
struct SceneSurface {
    QPainter &painter;
    QSize size;
    ScenePlace place;
    QRegion area = {};
};

// The pictures the scene is drawn with.
struct ScenePictures {
    const Picture &texture;    // prepared with TextureTiles
    const PictureSlot &bead;   // the current kind's bead
    const PictureSlot &accent; // the schoty's accent bead
};

// What the scene shows besides the beads: the keyboard's current rod,
// rods marked wrong, rods of a step not there yet, the rods of the step a
// pupil works on, whether the digit row is written at all, and whether the
// banner that says how to leave full screen stands over it.
struct SceneMarks {
    std::optional<int> cursorRod;
    std::array<bool, RodCount + 1> wrong{};  // by rod, 1 to 10
    std::array<bool, RodCount + 1> notYet{}; // by rod, 1 to 10
    std::array<bool, RodCount + 1> step{};   // by rod, 1 to 10
    bool digitRow = true;
    bool wallHint = false;
    bool operator==(const SceneMarks &) const = default;
};

// Draws the abacus of the current state afresh, or the given area of it,
// with its marks.
void DrawAbacus(const SceneSurface &surface, const ScenePictures &pictures,
                const SceneMarks &marks = {});

// How far down the image is copied for a window of this outer height.
int ImageOffset(int windowOuterHeight);

// What a press redraws. The part of the surface that shows one rod's beads:
// its strip from top to bottom, which holds its label's cell too.
QRegion RodArea(const ScenePlace &place, int rod);

// What the banner over the digit row says, and the part of the surface it
// covers.
QString WallHintText();
QRegion WallHintArea(const ScenePlace &place);

// The part of the digit row that differs between two readings of the rods.
QRegion LabelsArea(const ScenePlace &place, const DigitLabels &before, const DigitLabels &after);
