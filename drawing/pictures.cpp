/*
 * Reads bitmaps compiled into the program and derives further pictures from them on demand. A
 * Picture pairs a maker function with a slot for each scale, and atScale fills a slot at its first
 * request. Converting and tiling wrap a source picture in a new maker, so a request runs back
 * along the chain to the bitmap and each stage keeps its own result.
 */
#include "pictures.h"

#include <QImageReader>
#include <QPainter>
#include <QString>

#include <stdexcept>

// Without its format named, Qt would try every image format plugin on the
// file first, loading each one and costing the start several milliseconds.
QImage ReadBuiltInFormat(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

namespace {

constexpr int TextureTileMinWidth = 320; // at 1x

// The bitmap name.bmp, or name@2x.bmp for scale 2.
QImage LoadResource(const char *name, int scale)
{
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    QImage picture = ReadBuiltInFormat(
        QStringLiteral(":/bitmaps/%1%2.bmp").arg(QLatin1String(name), suffix), "BMP");
    if (picture.isNull())
        throw std::logic_error(std::string("bitmap missing from the program: ") + name);
    picture.setDevicePixelRatio(scale);
    return picture;
}

Picture LoadPicture(const char *name)
{
    // The lambda keeps the pointer, not the text, so the name must outlive the picture, as a
    // string literal does.
    return Picture([name](int scale) { return LoadResource(name, scale); });
}

QImage Tiled(const QImage &texture, int minWidth)
{
    // Rounded up to whole copies, so the pattern is never cut: a texture 50 wide asked for 320
    // gives 7 copies, 350 wide.
    const int copies = (minWidth + texture.width() - 1) / texture.width();
    QImage tile(texture.width() * copies, texture.height(), QImage::Format_RGB32);
    QPainter painter(&tile);
    QImage piece = texture;
    // At its own ratio of 2, a piece would be drawn at half its pixel width and leave gaps between
    // the copies.
    piece.setDevicePixelRatio(1);
    for (int i = 0; i < copies; ++i)
        painter.drawImage(i * texture.width(), 0, piece);
    return tile;
}

} // namespace

Picture::Picture(Maker make) : images_(std::make_shared<Images>(Images{std::move(make), {}})) {}

Picture::Picture(const QImage &at1x, const QImage &at2x, const QImage &at3x)
    : images_(std::make_shared<Images>(Images{{}, {at1x, at2x, at3x}}))
{
}

// A picture never assigned has no images: it draws nothing.
const QImage &Picture::atScale(int scale) const
{
    static const QImage none;
    if (!images_)
        return none;
    QImage &image = images_->made.at(scale - 1);
    // A null image marks a scale not made yet; a picture given finished images has no maker and
    // returns its slot as it is.
    if (image.isNull() && images_->make)
        image = images_->make(scale);
    return image;
}

const QImage &Picture::forRatio(qreal ratio) const
{
    // A ratio of 1.25 takes the 2x image and 2.5 the 3x.
    return atScale(ratio <= 1 ? 1 : ratio <= 2 ? 2 : LargestScale);
}

Picture Picture::converted(QImage::Format format) const
{
    // The captured copy shares the source's images and keeps them alive as long as the converted
    // picture exists.
    return Picture([source = *this, format](int scale) {
        return source.atScale(scale).convertToFormat(format);
    });
}

AbacusPictures AbacusPictures::load()
{
    return {LoadPicture("I5"), LoadPicture("s11"), LoadPicture("s9"), LoadPicture("s9c"),
            LoadPicture("s9d")};
}

void PictureSlot::assign(const Picture &picture)
{
    picture_ = picture.converted(QImage::Format_RGB32);
}

Picture TextureTiles(const Picture &texture)
{
    return Picture([texture](int scale) {
        return Tiled(texture.atScale(scale), scale * TextureTileMinWidth);
    });
}
