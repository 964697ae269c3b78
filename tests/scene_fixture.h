#pragma once

#include "abacus.h"
#include "geometry.h"
#include "pictures.h"
#include "scene.h"

#include <QColor>
#include <QImage>
#include <QPainter>

// The window's pictures and slots, and a surface of the window's size to draw on.
struct SceneFixture {
    AbacusPictures pictures = AbacusPictures::load();
    QImage texture = TextureTile(pictures.I5);
    PictureSlot bead;
    PictureSlot accent;

    // Shows a kind as the window does: the slots follow the kind.
    void show(TAbacusKind kind)
    {
        Kind = kind;
        const QImage *beads[] = {&pictures.s11, &pictures.s9, &pictures.s9c};
        bead.assign(*beads[kind]);
        if (kind == akStschoty)
            accent.assign(pictures.s9d);
    }

    QImage render(int windowOuterHeight = 740, int surfaceHeight = Geometry::SurfaceHeight,
                  const QColor &background = Qt::white)
    {
        QImage surface(Geometry::SurfaceWidth, surfaceHeight, QImage::Format_RGB32);
        surface.fill(background);
        drawOnto(surface, windowOuterHeight);
        return surface;
    }

    // Draws the scene, or the given area of it, over what the surface shows.
    void drawOnto(QImage &surface, int windowOuterHeight, const QRegion &area = {})
    {
        QPainter painter(&surface);
        DrawAbacus({painter, surface.size(), windowOuterHeight, area}, {texture, bead, accent});
    }
};
