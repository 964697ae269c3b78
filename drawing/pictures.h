#pragma once

#include <QImage>

// The window's hidden pictures: the frame's texture and the four bead bitmaps,
// as compiled into the program.
struct AbacusPictures {
    QImage I5;  // texture of frame and beam
    QImage s11; // bead of the European abacus
    QImage s9;  // bead of the soroban
    QImage s9c; // bead of the schoty
    QImage s9d; // accent bead of the schoty

    static AbacusPictures load();
};

// A slot that receives a copy of a picture for the scene to draw. The copy is
// kept in the scene's own pixel format: palette pictures are many times slower
// to draw.
class PictureSlot {
public:
    void assign(const QImage &picture);
    const QImage &picture() const { return picture_; }

private:
    QImage picture_;
};

// The texture ready for the brush: the same pattern, tiled into a wider
// picture, which fills far faster than the narrow original.
QImage TextureTile(const QImage &texture);

// Reads an image in one of Qt's own formats ("BMP", "PNG"), trying no plugin.
QImage ReadBuiltInFormat(const QString &path, const char *format);
