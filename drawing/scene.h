#pragma once

#include "abacus.h"
#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include <array>
#include <optional>

// Where the scene goes: the drawing surface and the height of the window
// around it, which decides how far down the picture is placed, and the part
// of the surface to draw (empty: all of it).
struct SceneSurface {
    QPainter &painter;
    QSize size;
    int windowOuterHeight;
    QRegion area = {};
};

// The pictures the scene is drawn with.
struct ScenePictures {
    const Picture &texture;    // prepared with TextureTiles
    const PictureSlot &bead;   // the current kind's bead
    const PictureSlot &accent; // the schoty's accent bead
};

// What the scene shows besides the beads: the keyboard's current rod,
// rods marked wrong, the rods of the step a pupil works on, and whether the
// digit row is written at all.
struct SceneMarks {
    std::optional<int> cursorRod;
    std::array<bool, RodCount + 1> wrong{}; // by rod, 1 to 10
    std::array<bool, RodCount + 1> step{};  // by rod, 1 to 10
    bool digitRow = true;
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
QRegion RodArea(QSize surfaceSize, int windowOuterHeight, int rod);

// The part of the digit row that differs between two readings of the rods.
QRegion LabelsArea(QSize surfaceSize, int windowOuterHeight, const DigitLabels &before,
                   const DigitLabels &after);
