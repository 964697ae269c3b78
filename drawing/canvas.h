#pragma once

#include "pictures.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

// Qt hands a fill or copy of more than 95 device rows to its thread pool in
// pieces, which on a small machine costs more than it saves; done in bands
// no taller, it stays on this thread.
constexpr int BandDeviceRows = 90;

template <typename Draw> void ForEachBand(const QRect &rect, int rows, Draw draw)
{
    for (int top = rect.top(); top <= rect.bottom(); top += rows)
        draw(QRect(rect.left(), top, rect.width(), std::min(rows, rect.bottom() + 1 - top)));
}

// Drawing operations on an image, or on a painter's surface taken as one
// (its origin and size given), with the meanings the scene is written in:
// - a rectangle (x1, y1) to (x2, y2) covers x1..x2-1 and y1..y2-1, outlined
//   inside those edges with the 1-pixel pen and filled with the brush;
// - round corners are given as the width and height of the corner ellipse;
// - a texture brush is tiled from the image's origin, whatever is filled;
// - a line with a pen of width w covers the w columns around x (w/2 to the
//   left, the rest to the right) and every row from its start to its end;
// - text is placed by the top left corner of its character cell, over the
//   background as it stands.
// A canvas may be limited to an area of its image: nothing outside it changes.
// Places and sizes are the image's pixels at 1x; on a device of a higher
// pixel ratio, or through a painter that scales, everything is drawn at
// that ratio: outlines one 1x pixel wide, pictures from their image made
// for the ratio (beyond the largest made, those scaled up), text at its
// size there, and textures one of their pixels to a device pixel.
class Canvas {
public:
    explicit Canvas(QImage &image);
    Canvas(QPainter &painter, const QRect &image, const QRegion &area);

    void setBrushTexture(const Picture &tiles);
    void setBrushSolid(const QColor &colour);
    void setBrushClear();
    void setPenWidth(int width) { penWidth_ = width; }
    void setFont(const QFont &font, const QColor &colour);
    bool reaches(const QRect &rect) const { return area_.intersects(rect); }
    // Whether the rectangle, or a pixel beside it, meets the area: drawn
    // scaled, it may touch a device pixel the area shares.
    bool reachesNear(const QRect &rect) const
    {
        return area_.intersects(rect.adjusted(-1, -1, 1, 1));
    }
    // Whether rows top to top + height - 1 meet the image; top may lie far
    // beyond the range of a pixel coordinate.
    bool reachesRows(std::int64_t top, int height) const
    {
        return top + height > image_.top() && top <= image_.bottom();
    }
    // The whole area; with underNext, but for the rectangle a rounded
    // rectangle of these corners covers next, opaquely.
    void clear(const QColor &colour, const QRect &underNext = {}, const QSize &corner = {});

    // With underNext, the rectangle a rounded rectangle of the same corners
    // covers next, opaquely.
    void roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight,
                   const QRect &underNext = {});
    void rectangle(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y) { penPosition_ = QPoint(x, y); }
    void lineTo(int x, int y); // the scene's lines are vertical: only those are drawn
    // Fills the rectangle (x1, y1) to (x2, y2) with a colour, pen and brush aside.
    void fillRect(int x1, int y1, int x2, int y2, const QColor &colour);
    void draw(int x, int y, const Picture &picture);
    void textOut(int x, int y, const QString &text);
    int textWidth(const QString &text) const;

private:
    void setUp();
    template <typename Draw> void fill(int top, int bottom, Draw draw);
    void outline(const QRect &rect, qreal ellipseWidth, qreal ellipseHeight);
    void outlineThin(const QRectF &rect, qreal rx, qreal ry);
    bool drawnPlain(const QRect &rect, const QSize &corner) const;
    void outlineByFills(const QRect &rect, const QRect &hidden = {});
    template <typename Paint> void fillBands(const QRect &rect, const Paint &paint);

    std::optional<QPainter> own_;
    QPainter &painter_;
    QRect image_;
    QRegion area_;
    qreal ratio_ = 1;
    int bandRows_ = BandDeviceRows;
    QPoint penPosition_;
    int penWidth_ = 1;
    QFontMetrics metrics_{QFont()};
    QColor fontColour_ = Qt::black;
};
