#pragma once

#include <QImage>

#include <array>
#include <functional>
#include <memory>

// A picture at the size the window describes (1x), and made anew at twice
// and three times that size for screens of higher pixel density. Each image
// carries its device pixel ratio, so that each is drawn at the 1x size. An
// image is made when it is first asked for: a screen at 1x never reads the
// larger bitmaps. Copies share the images made.
class Picture {
public:
    using Maker = std::function<QImage(int scale)>;
    static constexpr int LargestScale = 3;

    Picture() = default;
    explicit Picture(Maker make);
    Picture(const QImage &at1x, const QImage &at2x, const QImage &at3x);

    const QImage &at1x() const { return atScale(1); }
    // The image to draw at a device pixel ratio: the 1x up to ratio 1, else
    // the next larger one; the 3x above ratio 3.
    const QImage &forRatio(qreal ratio) const;
    // The picture with each image in the pixel format given.
    Picture converted(QImage::Format format) const;
    // The image at a scale of 1, 2 or 3.
    const QImage &atScale(int scale) const;

private:
    struct Images {
        Maker make;
        std::array<QImage, LargestScale> made;
    };
    std::shared_ptr<Images> images_;
};

// The window's hidden pictures: the frame's texture and the four bead bitmaps,
// as compiled into the program.
struct AbacusPictures {
    Picture I5;  // texture of frame and beam
    Picture s11; // bead of the European abacus
    Picture s9;  // bead of the soroban
    Picture s9c; // bead of the schoty
    Picture s9d; // accent bead of the schoty

    static AbacusPictures load();
};

// A slot that receives a copy of a picture for the scene to draw. The copy is
// kept in the scene's own pixel format: palette pictures are many times slower
// to draw.
class PictureSlot {
public:
    void assign(const Picture &picture);
    const Picture &picture() const { return picture_; }

private:
    Picture picture_;
};

// The texture ready for the brush: the same pattern, tiled into a wider
// picture, which fills far faster than the narrow original. The tiles keep
// a device pixel ratio of 1: a texture is laid one pixel to a device pixel.
Picture TextureTiles(const Picture &texture);

// Reads an image in one of Qt's own formats ("BMP", "PNG"), trying no plugin.
QImage ReadBuiltInFormat(const QString &path, const char *format);
