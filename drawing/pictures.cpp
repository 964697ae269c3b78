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

constexpr int TextureTileMinWidth = 320;

QImage LoadResource(const char *name)
{
    const QImage picture =
        ReadBuiltInFormat(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)), "BMP");
    if (picture.isNull())
        throw std::logic_error(std::string("bitmap missing from the program: ") + name);
    return picture;
}

} // namespace

AbacusPictures AbacusPictures::load()
{
    return {LoadResource("I5"), LoadResource("s11"), LoadResource("s9"), LoadResource("s9c"),
            LoadResource("s9d")};
}

void PictureSlot::assign(const QImage &picture)
{
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
}

QImage TextureTile(const QImage &texture)
{
    const int copies = (TextureTileMinWidth + texture.width() - 1) / texture.width();
    QImage tile(texture.width() * copies, texture.height(), QImage::Format_RGB32);
    QPainter painter(&tile);
    for (int i = 0; i < copies; ++i)
        painter.drawImage(i * texture.width(), 0, texture);
    return tile;
}
