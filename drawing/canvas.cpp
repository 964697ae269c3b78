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

} // namespace

template <typename Draw> void Canvas::fill(int top, int bottom, Draw draw)
{
    if (bottom - top <= BandRows) {
        draw();
        return;
    }
    for (int band = top; band < bottom; band += BandRows) {
        const QRegion clip = area_ & QRect(image_.left(), band, image_.width(), BandRows);
        if (clip.isEmpty())
            continue;
        painter_.setClipRegion(clip);
        draw();
    }
    painter_.setClipRegion(area_);
}

Canvas::Canvas(QImage &image)
    : own_(std::in_place, &image), painter_(*own_), image_(image.rect()), area_(image_)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
}

// The painter's state is the canvas's until the canvas is gone; the caller
// saves and restores it around.
Canvas::Canvas(QPainter &painter, const QRect &image, const QRegion &area)
    : painter_(painter), image_(image), area_(area & image)
{
    painter_.setClipRegion(area_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
}

void Canvas::setBrushTexture(const QImage &tile)
{
    painter_.setBrush(QBrush(tile));
    painter_.setBrushOrigin(0, 0);
}

void Canvas::setBrushSolid(const QColor &colour)
{
    painter_.setBrush(colour);
}

void Canvas::setBrushClear()
{
    painter_.setBrush(Qt::NoBrush);
}

void Canvas::setFont(const QFont &font, const QColor &colour)
{
    painter_.setFont(font);
    metrics_ = QFontMetrics(font);
    fontColour_ = colour;
}

// Rectangle by rectangle and unclipped, which Qt fills fastest. The clip is
// turned on again as it was: setting the same region anew after turning it
// off leaves a region of several rectangles unclipped in Qt 6.4.
void Canvas::clear(const QColor &colour)
{
    painter_.setClipping(false);
    for (const QRect &part : area_)
        ForEachBand(part, [&](const QRect &band) { painter_.fillRect(band, colour); });
    painter_.setClipping(true);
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
    ForEachBand(QRect(x - penWidth_ / 2, top, penWidth_, bottom - top + 1),
                [&](const QRect &band) { painter_.fillRect(band, Qt::black); });
    penPosition_ = QPoint(x, y);
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    painter_.drawImage(x, y, picture);
}

void Canvas::textOut(int x, int y, const QString &text)
{
    painter_.setPen(QPen(fontColour_, 0));
    painter_.drawText(x, y + metrics_.ascent(), text);
    painter_.setPen(QPen(Qt::black, 0));
}

int Canvas::textWidth(const QString &text) const
{
    return metrics_.horizontalAdvance(text);
}
