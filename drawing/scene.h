#pragma once

#include "pictures.h"

#include <QImage>
#include <QPainter>
#include <QSize>

// Where the scene goes: the drawing surface and the height of the window
// around it, which decides how far down the picture is placed.
struct SceneSurface {
    QPainter &painter;
    QSize size;
    int windowOuterHeight;
};

// The pictures the scene is drawn with.
struct ScenePictures {
    const QImage &texture;     // prepared with TextureTile
    const PictureSlot &bead;   // the current kind's bead
    const PictureSlot &accent; // the schoty's accent bead
};

// Draws the abacus of the current state afresh into an off-screen image and
// copies it onto the surface in one step.
void DrawAbacus(const SceneSurface &surface, const ScenePictures &pictures);

// How far down the image is copied for a window of this outer height.
int ImageOffset(int windowOuterHeight);
