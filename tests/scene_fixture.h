#pragma once

#include "abacus.h"
#include "geometry.h"
#include "pictures.h"
#include "scene.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

// The device pixels that lie wholly inside a surface of the given size at
// 1x: on a screen of a fractional ratio the last row and column of device
// pixels may be shared with what lies beside the surface.
inline QRect WholeDevicePixels(QSize size, qreal ratio)
{
    return QRect(0, 0, static_cast<int>(size.width() * ratio),
                 static_cast<int>(size.height() * ratio));
}

// The window's pictures and slots, and a surface of the window's size to
// draw on, at the device pixel ratio given.
struct SceneFixture {
    AbacusPictures pictures = AbacusPictures::load();
    Picture texture = TextureTiles(pictures.I5);
    PictureSlot bead;
    PictureSlot accent;
    qreal ratio = 1;
    SceneMarks marks;

    // Shows a kind as the window does: the slots follow the kind.
    void show(TAbacusKind kind)
    {
        Kind = kind;
        const Picture *beads[] = {&pictures.s11, &pictures.s9, &pictures.s9c};
        bead.assign(*beads[kind]);
        if (kind == akStschoty)
            accent.assign(pictures.s9d);
    }

    // A surface holding every device pixel the surface touches.
    QImage surface(int surfaceHeight = Geometry::SurfaceHeight,
                   const QColor &background = Qt::white) const
    {
        const QSize size(std::ceil(Geometry::SurfaceWidth * ratio),
                         std::ceil(surfaceHeight * ratio));
        QImage image(size, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(background);
        return image;
    }

    QImage render(int windowOuterHeight = 740, int surfaceHeight = Geometry::SurfaceHeight,
                  const QColor &background = Qt::white)
    {
        QImage image = surface(surfaceHeight, background);
        drawOnto(image, windowOuterHeight, {}, surfaceHeight);
        return image;
    }

    // Only the device pixels the window's surface has to itself, as a window
    // test grabs them.
    QImage renderShown(int windowOuterHeight)
    {
        return render(windowOuterHeight)
            .copy(WholeDevicePixels({Geometry::SurfaceWidth, Geometry::SurfaceHeight}, ratio));
    }

    // A surface of any size with the scene at the place given, the panel's
    // white around it, as far as the surface has its device pixels to
    // itself.
    QImage renderAt(QSize surfaceSize, const ScenePlace &place)
    {
        const QSize device(std::ceil(surfaceSize.width() * ratio),
                           std::ceil(surfaceSize.height() * ratio));
        QImage image(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            DrawAbacus({painter, surfaceSize, place}, {texture, bead, accent}, marks);
        }
        return image.copy(WholeDevicePixels(surfaceSize, ratio));
    }

    // Draws the scene, or the given area of it, over what the surface shows.
    void drawOnto(QImage &image, int windowOuterHeight, const QRegion &area = {},
                  int surfaceHeight = Geometry::SurfaceHeight)
    {
        QPainter painter(&image);
        const QSize size(Geometry::SurfaceWidth, surfaceHeight);
        DrawAbacus({painter, size, WindowPlace(size, windowOuterHeight), area},
                   {texture, bead, accent}, marks);
    }
};
