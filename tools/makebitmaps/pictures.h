#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// A sphere of the given colour lit from the upper left, filling a white picture.
QImage Bead(int width, int height, const QColor &colour);

// Light grey with faint horizontal streaks: every row nearly one grey level.
QImage Texture(int width, int height);

// The program's icon: a small abacus with beads of the given colour, on
// transparent ground, at any size in pixels; and the same as an SVG picture.
QImage Icon(int size, const QColor &beadColour);
QByteArray IconSvg(const QColor &beadColour);
