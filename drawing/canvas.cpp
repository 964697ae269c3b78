#include "canvas.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace {

// QPainter's outlined rectangle takes one pixel more than its size on the
// right and at the bottom: shrink by one to keep both edges excluded.
QRect OutlinedArea(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// Qt hands a texture fill of more than 95 rows to its thread pool in pieces,
// which costs more than it saves; filled in bands no taller, it stays here.
constexpr int TextureBandRows = 90;

} // namespace

template <typename Draw> void Canvas::fill(int top, int bottom, Draw draw)
{
    if (!textured_ || bottom - top <= TextureBandRows) {
        draw();
        return;
    }
    for (int band = top; band < bottom; band += TextureBandRows) {
        painter_.setClipRect(0, band, painter_.device()->width(), TextureBandRows);
        draw();
    }
    painter_.setClipping(false);
}

Canvas::Canvas(QImage &image) : painter_(&image)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
}

void Canvas::setBrushTexture(const QImage &tile)
{
    painter_.setBrush(QBrush(tile));
    painter_.setBrushOrigin(0, 0);
    textured_ = true;
}

void Canvas::setBrushSolid(const QColor &colour)
{
    painter_.setBrush(colour);
    textured_ = false;
}

void Canvas::setBrushClear()
{
    painter_.setBrush(Qt::NoBrush);
    textured_ = false;
}

void Canvas::setFont(const QFont &font, const QColor &colour)
{
    painter_.setFont(font);
    fontColour_ = colour;
}

void Canvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight)
{
    fill(y1, y2, [&] {
        painter_.drawRoundedRect(OutlinedArea(x1, y1, x2, y2), ellipseWidth / 2.0,
                                 ellipseHeight / 2.0);
    });
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    fill(y1, y2, [&] { painter_.drawRect(OutlinedArea(x1, y1, x2, y2)); });
}

void Canvas::lineTo(int x, int y)
{
    Q_ASSERT(x == penPosition_.x());
    const int top = std::min(y, penPosition_.y());
    const int bottom = std::max(y, penPosition_.y());
    painter_.fillRect(x - penWidth_ / 2, top, penWidth_, bottom - top + 1, Qt::black);
    penPosition_ = QPoint(x, y);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    painter_.drawImage(x, y, picture);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    painter_.setPen(QPen(fontColour_, 0));
    painter_.drawText(x, y + QFontMetrics(painter_.font()).ascent(), text);
    painter_.setPen(QPen(Qt::black, 0));
}

int Canvas::textWidth(const QString &text) const
{
    return QFontMetrics(painter_.font()).horizontalAdvance(text);
}
