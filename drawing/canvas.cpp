#include "canvas.h"

#include <QBrush>
#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The outlines of the texts drawn large, from the baseline's left end: the
// digit row's figures and signs, a few dozen at most.
const QPainterPath &TextOutline(const QFont &font, const QString &text)
{
    static QHash<QString, QPainterPath> outlines;
    constexpr qsizetype MostKept = 256;
    const QString key = font.key() + QChar(0) + text;
    if (const auto found = outlines.constFind(key); found != outlines.constEnd())
        return *found;
    if (outlines.size() >= MostKept)
        outlines.clear();
    QPainterPath outline;
    outline.addText(QPointF(), font, text);
    outline.setFillRule(Qt::WindingFill);
    return *outlines.insert(key, outline);
}

// QPainter's outlined rectangle takes one pixel more than its size on the
// right and at the bottom: shrink by one to keep both edges excluded.
QRect OutlinedArea(int x1, int y1, int x2, int y2)
{
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

} // namespace

template <typename Draw> void Canvas::fill(int top, int bottom, Draw draw)
{
    if (bottom - top <= bandRows_) {
        draw();
        return;
    }
    for (int band = top; band < bottom; band += bandRows_) {
        const QRegion clip = area_ & QRect(image_.left(), band, image_.width(), bandRows_);
        if (clip.isEmpty())
            continue;
        painter_.setClipRegion(clip);
        draw();
    }
    painter_.setClipRegion(area_);
}

Canvas::Canvas(QImage &image)
    : own_(std::in_place, &image), painter_(*own_),
      image_(QPoint(), image.deviceIndependentSize().toSize()), area_(image_)
{
    setUp();
}

// The painter's state is the canvas's until the canvas is gone; the caller
// saves and restores it around.
Canvas::Canvas(QPainter &painter, const QRect &image, const QRegion &area)
    : painter_(painter), image_(image), area_(area & image)
{
    painter_.setClipRegion(area_);
    setUp();
}

// The ratio counts the device's pixel ratio and any scale the painter draws
// the canvas at.
void Canvas::setUp()
{
    ratio_ = painter_.device()->devicePixelRatio() * painter_.worldTransform().m11();
    bandRows_ = std::max(1, static_cast<int>(BandDeviceRows / ratio_));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, true); // where a picture is scaled
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
}

// Tile pixels are laid one to a device pixel, from the image's origin, at
// any ratio: a texture scaled smoothly would come out a shade apart where
// a fill starts elsewhere, as a partial redraw's does. Beyond the largest
// tiles made, the grain is that much finer.
void Canvas::setBrushTexture(const Picture &tiles)
{
    QBrush brush(tiles.forRatio(ratio_));
    brush.setTransform(QTransform::fromScale(1 / ratio_, 1 / ratio_));
    painter_.setBrush(brush);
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

// Rectangle by rectangle and unclipped, which Qt fills fastest: at any
// ratio a fill takes the very device pixels of the clip. The clip is turned
// on again as it was: setting the same region anew after turning it off
// leaves a region of several rectangles unclipped in Qt 6.4. What a plain
// rectangle drawn next covers is left as it is.
void Canvas::clear(const QColor &colour, const QRect &underNext, const QSize &corner)
{
    const QRegion seen = drawnPlain(underNext, corner) ? area_ - underNext : area_;
    painter_.setClipping(false);
    for (const QRect &part : seen)
        ForEachBand(part, bandRows_, [&](const QRect &band) { painter_.fillRect(band, colour); });
    painter_.setClipping(true);
}

// Qt lays out the whole rounded outline and its fill for any part of it
// drawn, band by band: where the area drawn reaches none of the corners, as
// a press's rod strip does, the rectangle is drawn plain, which is what it
// is there. Only at a whole-number ratio, where every edge falls between
// device pixels: elsewhere a rounded and a plain rectangle may take an edge
// row of pixels differently.
bool Canvas::drawnPlain(const QRect &rect, const QSize &corner) const
{
    if (rect.isEmpty() || ratio_ != std::floor(ratio_))
        return false;
    const int x2 = rect.right() + 1, y2 = rect.bottom() + 1;
    const QRect corners[] = {QRect(rect.topLeft(), corner),
                             QRect(QPoint(x2 - corner.width(), rect.top()), corner),
                             QRect(QPoint(rect.left(), y2 - corner.height()), corner),
                             QRect(QPoint(x2 - corner.width(), y2 - corner.height()), corner)};
    return std::none_of(std::begin(corners), std::end(corners),
                        [this](const QRect &at) { return reaches(at); });
}

// A rounded rectangle with the same corners drawn next over this one, where
// it too is drawn plain, hides the fill under it to its last pixel: the fill
// is left out there. A plain one is filled by rectangles, band by band, in
// the clip as it is.
void Canvas::roundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight,
                       const QRect &underNext)
{
    const QRect whole(x1, y1, x2 - x1, y2 - y1);
    const QSize corner(ellipseWidth, ellipseHeight);
    if (!drawnPlain(whole, corner))
        return fill(y1, y2, [&] { outline(whole, ellipseWidth, ellipseHeight); });
    outlineByFills(whole, drawnPlain(underNext, corner) ? underNext : QRect());
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    fill(y1, y2, [&] { outline(QRect(x1, y1, x2 - x1, y2 - y1), 0, 0); });
}

// At 1x the one-pixel pen draws along the first and the last row and column.
// At a higher ratio a pen one 1x pixel wide runs along the middle of them.
void Canvas::outline(const QRect &rect, qreal ellipseWidth, qreal ellipseHeight)
{
    const qreal rx = ellipseWidth / 2, ry = ellipseHeight / 2;
    if (rx == 0 && ratio_ >= 1 && ratio_ == std::floor(ratio_))
        return outlineByFills(rect);
    if (ratio_ == 1) {
        const QRect area =
            OutlinedArea(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        if (rx > 0)
            painter_.drawRoundedRect(area, rx, ry);
        else
            painter_.drawRect(area);
        return;
    }
    if (ratio_ < 1)
        return outlineThin(rect, rx, ry);
    const QPen pen = painter_.pen();
    painter_.setPen(QPen(Qt::black, 1));
    const QRectF middle = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rx > 0)
        painter_.drawRoundedRect(middle, rx, ry);
    else
        painter_.drawRect(middle);
    painter_.setPen(pen);
}

// The bands that reach the area drawn; a scaled pixel beside the area may
// still touch its edge, hence the margin. A press's strip passes over the
// other rods' lines at once. With a colour or a brush.
template <typename Paint> void Canvas::fillBands(const QRect &rect, const Paint &paint)
{
    if (!reachesNear(rect))
        return;
    ForEachBand(rect, bandRows_, [&](const QRect &band) {
        if (reachesNear(band))
            painter_.fillRect(band, paint);
    });
}

// Qt's pen walks an edge's whole length, however little of it the clip
// lets through; a press's strip crosses the frame's long edges many times.
// At a whole-number ratio the pen's pixels are the rectangle's outermost
// rows and columns, which are filled instead; so is the inside, but for
// what is hidden there.
void Canvas::outlineByFills(const QRect &rect, const QRect &hidden)
{
    const QBrush brush = painter_.brush();
    for (const QRect &seen : QRegion(rect) - hidden)
        fillBands(seen, brush);
    const int x1 = rect.left(), y1 = rect.top(), x2 = rect.right() + 1, y2 = rect.bottom() + 1;
    for (const QRect edge : {QRect(x1, y1, x2 - x1, 1), QRect(x1, y2 - 1, x2 - x1, 1),
                             QRect(x1, y1, 1, y2 - y1), QRect(x2 - 1, y1, 1, y2 - y1)})
        fillBands(edge, Qt::black);
}

// Below ratio 1 an outline one 1x pixel wide is thinner than a device
// pixel. Qt draws so thin a pen with pixels that depend on where the clip
// cuts it, and a partial redraw would differ from a whole one; the outline
// is filled as a ring one device pixel wide instead, after the inside.
void Canvas::outlineThin(const QRectF &rect, qreal rx, qreal ry)
{
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::NoPen);
    painter_.drawRoundedRect(rect, rx, ry);
    const qreal inset = 1 / ratio_;
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(rect, rx, ry);
    ring.addRoundedRect(rect.adjusted(inset, inset, -inset, -inset), std::max(0.0, rx - inset),
                        std::max(0.0, ry - inset));
    painter_.fillPath(ring, Qt::black);
    painter_.setPen(pen);
}

void Canvas::lineTo(int x, int y)
{
    Q_ASSERT(x == penPosition_.x());
    const int top = std::min(y, penPosition_.y());
    const int bottom = std::max(y, penPosition_.y());
    fillBands(QRect(x - penWidth_ / 2, top, penWidth_, bottom - top + 1), Qt::black);
    penPosition_ = QPoint(x, y);
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, const QColor &colour)
{
    fillBands(QRect(x1, y1, x2 - x1, y2 - y1), colour);
}

// The picture's image for the ratio, at the picture's 1x size: an image
// made for this very ratio lands one pixel to a device pixel, another is
// scaled smoothly. A tall one is drawn in bands, as a fill is.
void Canvas::draw(int x, int y, const Picture &picture)
{
    if (!reachesNear(QRect(QPoint(x, y), picture.at1x().size())))
        return; // a press's strip passes over the other rods' beads
    const QImage &image = picture.forRatio(ratio_);
    fill(y, y + picture.at1x().height(), [&] { painter_.drawImage(QPoint(x, y), image); });
}

// Qt keeps rendered glyphs only up to this size in device pixels; larger
// ones it lays out as outlines and fills anew on every draw.
constexpr int LargestCachedGlyph = 64;

// Text whose glyphs Qt would fill as outlines is filled here from outlines
// kept per font and text, in the same way: antialiased, with the winding
// rule, the outline moved to its place exactly. Taking a glyph's outline
// from the font runs its hinting program, which cost more than all the rest
// of a press at 2x.
void Canvas::textOut(int x, int y, const QString &text)
{
    const QPoint baseline(x, y + metrics_.ascent());
    if (painter_.font().pixelSize() * ratio_ < LargestCachedGlyph) {
        painter_.setPen(QPen(fontColour_, 0));
        painter_.drawText(baseline, text);
        painter_.setPen(QPen(Qt::black, 0));
        return;
    }
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing,
                           painter_.testRenderHint(QPainter::TextAntialiasing));
    painter_.fillPath(TextOutline(painter_.font(), text).translated(baseline), fontColour_);
    painter_.restore();
}

int Canvas::textWidth(const QString &text) const
{
    return metrics_.horizontalAdvance(text);
}
