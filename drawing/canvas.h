#pragma once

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

// Qt hands a fill or copy of more than 95 rows to its thread pool in pieces,
// which on a small machine costs more than it saves; done in bands no
// taller, it stays on this thread.
constexpr int BandRows = 90;

template <typename Draw> void ForEachBand(const QRect &rect, Draw draw)
{
    for (int top = rect.top(); top <= rect.bottom(); top += BandRows)
        draw(QRect(rect.left(), top, rect.width(), std::min(BandRows, rect.bottom() + 1 - top)));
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
class Canvas {
public:
    explicit Canvas(QImage &image);
    Canvas(QPainter &painter, const QRect &image, const QRegion &area);

    void setBrushTexture(const QImage &tile);
    void setBrushSolid(const QColor &colour);
    void setBrushClear();
    void setPenWidth(int width) { penWidth_ = width; }
    void setFont(const QFont &font, const QColor &colour);
    bool reaches(const QRect &rect) const { return area_.intersects(rect); }
    // Whether rows top to top + height - 1 meet the image; top may lie far
    // beyond the range of a pixel coordinate.
    bool reachesRows(std::int64_t top, int height) const
    {
        return top + height > image_.top() && top <= image_.bottom();
    }
    void clear(const QColor &colour); // the whole area

    void roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
    void rectangle(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y) { penPosition_ = QPoint(x, y); }
    void lineTo(int x, int y); // the scene's lines are vertical: only those are drawn
    void draw(int x, int y, const QImage &picture);
    void textOut(int x, int y, const QString &text);
    int textWidth(const QString &text) const;

private:
    template <typename Draw> void fill(int top, int bottom, Draw draw);

    std::optional<QPainter> own_;
    QPainter &painter_;
    QRect image_;
    QRegion area_;
    QPoint penPosition_;
    int penWidth_ = 1;
    QFontMetrics metrics_{QFont()};
    QColor fontColour_ = Qt::black;
};
