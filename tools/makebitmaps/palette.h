#pragma once

#include <QImage>

// Reduces a picture to 256 colours: the most frequent colours (grouped five
// bits a channel) make the palette, every pixel takes the nearest of them.
// Pixels less than half opaque become the transparent colour 0.
QImage ToPalette(const QImage &picture);
