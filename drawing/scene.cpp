#include "scene.h"

#include "abacus.h"
#include "canvas.h"
#include "fonts.h"
#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Geometry;

namespace {

const QColor Navy(0, 0, 128);

// However little room full screen leaves the scene, it is drawn at least
// this large, and a press still finds its bead.
constexpr qreal SmallestWallScale = 0.25;

// A rod may hold any 32-bit value. The bead arithmetic on it is done in 64
// bits, where no value can overflow it.
using Wide = std::int64_t;

const QSize Corner(CornerEllipse, CornerEllipse);

QRect Frame(int frameLeft)
{
    return QRect(frameLeft, FrameTop, FrameWidth, FrameBottom - FrameTop);
}

// The white field within the frame, the beads' room.
QRect Field(int frameLeft)
{
    return QRect(QPoint(frameLeft + FieldInset, FieldTop),
                 QPoint(frameLeft + FrameWidth - FieldInset - 1, FieldBottom - 1));
}

// The frame's texture is seen only around the field, which is drawn next.
void DrawFrame(Canvas &canvas, int frameLeft, const Picture &texture)
{
    canvas.setBrushTexture(texture);
    const QRect frame = Frame(frameLeft);
    canvas.roundRect(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1,
                     CornerEllipse, CornerEllipse, Field(frameLeft));
}

void DrawField(Canvas &canvas, int frameLeft)
{
    const QRect field = Field(frameLeft);
    canvas.setBrushSolid(Qt::white);
    canvas.roundRect(field.left(), field.top(), field.right() + 1, field.bottom() + 1,
                     CornerEllipse, CornerEllipse);
}

void DrawBeam(Canvas &canvas, int frameLeft, const Picture &texture)
{
    canvas.setBrushTexture(texture);
    const int left = frameLeft + FieldInset;
    const int right = frameLeft + FrameWidth - FieldInset;
    if (Kind == akEuropean)
        canvas.rectangle(left, European::BeamTop, right, European::BeamBottom);
    else if (Kind == akSoroban)
        canvas.rectangle(left, Soroban::BeamTop, right, Soroban::BeamBottom);
    canvas.setBrushSolid(Qt::white);
}

void DrawRodLine(Canvas &canvas, int x, int lowerY, int upperY)
{
    canvas.moveTo(x, lowerY);
    canvas.lineTo(x, upperY);
}

// Rod lines run from the field's last row up to the beam, and from above the
// beam up to the field's first row.
void DrawEuropeanRod(Canvas &canvas, int x, int rod, const Picture &bead)
{
    using namespace European;
    DrawRodLine(canvas, x, FieldBottom - 1, BeamBottom);
    DrawRodLine(canvas, x, BeamTop - 1, FieldTop);
    const auto upperSlot = [](int slot) { return UpperSlotTop + Pitch * slot; };
    const auto lowerSlot = [](int slot) { return LowerSlotTop + Pitch * slot; };
    const int left = x - BeadLeft;
    canvas.draw(left, upperSlot(Upper[rod] == 2 ? 1 : 0), bead);
    canvas.draw(left, upperSlot(Upper[rod] == 0 ? 1 : 2), bead);
    // Bead j, counted from the bottom, stays low unless it is among the Column raised ones.
    for (int j = 1; j <= LowerBeads; ++j) {
        const bool low = j < LowerBeads + 1 - Wide{Column[rod]};
        canvas.draw(left, lowerSlot(low ? LowerBeads + 1 - j : LowerBeads - j), bead);
    }
}

void DrawSorobanRod(Canvas &canvas, int x, int rod, const Picture &bead)
{
    using namespace Soroban;
    DrawRodLine(canvas, x, FieldBottom - 1, BeamBottom);
    DrawRodLine(canvas, x, BeamTop - 1, FieldTop);
    const int digit = Column[rod];
    const int left = x - BeadLeft;
    // The upper bead is a pitch further down for every five of the digit: a
    // digit far outside 0 to 9 puts it far off the picture, and it is not drawn.
    const Wide upperPlace = UpperSlotTop + Pitch * (Wide{digit} / 5);
    if (canvas.reachesRows(upperPlace, bead.at1x().height()))
        canvas.draw(left, static_cast<int>(upperPlace), bead);
    for (int j = 1; j <= LowerBeads; ++j) {
        const bool low = j < LowerBeads + 1 - digit % 5;
        canvas.draw(left, LowerSlotTop + Pitch * (low ? LowerBeads + 1 - j : LowerBeads - j), bead);
    }
}

void DrawStschotyRod(Canvas &canvas, int x, int rod, const ScenePictures &pictures)
{
    using namespace Stschoty;
    DrawRodLine(canvas, x, FieldBottom - 1, FieldTop);
    const bool quarter = rod == QuarterWire;
    const int beads = quarter ? QuarterBeads : Beads;
    const int left = x - BeadLeft;
    for (int j = 1; j <= beads; ++j) {
        const int lowPlace = LowestPlace - Pitch * (j - 1);
        const bool up = !quarter && j >= Beads + 1 - Wide{Column[rod]};
        const bool accent = quarter ? (j == 2 || j == 3) : (j == 5 || j == 6);
        const PictureSlot &picture = accent ? pictures.accent : pictures.bead;
        canvas.draw(left, up ? lowPlace - Lift : lowPlace, picture.picture());
    }
}

void DrawRodsAndBeads(Canvas &canvas, int frameLeft, const ScenePictures &pictures)
{
    canvas.setPenWidth(RodLineWidth);
    const Picture &bead = pictures.bead.picture();
    for (int rod = 1; rod <= RodCount; ++rod) {
        const int x = RodX(frameLeft, rod);
        switch (Kind) {
        case akEuropean: DrawEuropeanRod(canvas, x, rod, bead); break;
        case akSoroban: DrawSorobanRod(canvas, x, rod, bead); break;
        case akStschoty: DrawStschotyRod(canvas, x, rod, pictures); break;
        }
    }
}

// A figure of one digit, with or without its sign, stays within the cell
// of its rod's pitch; a longer one may reach further.
bool FitsItsCell(std::int32_t label)
{
    return label > -10 && label < 10;
}

QRect LabelCell(int x)
{
    return QRect(x - RodPitch / 2, 0, RodPitch, FrameTop);
}

// Laying out a text costs more than the rest of drawing it: a label that
// cannot reach the area being drawn is passed over.
void DrawLabel(Canvas &canvas, int x, std::int32_t label)
{
    if (FitsItsCell(label) && !canvas.reaches(LabelCell(x)))
        return;
    const QString text = QString::number(label);
    canvas.textOut(x - canvas.textWidth(text) / 2, DigitRowTop, text);
}

// The European abacus writes its labels from the units leftward, ending with
// the overflow left of rod 1; the others from rod 1 rightward. The row is
// read even where it is not written: reading it keeps the schoty's carries.
void DrawDigitRow(Canvas &canvas, int frameLeft, bool written)
{
    canvas.setBrushClear();
    const DigitLabels row = DigitRow(Kind);
    if (!written)
        return;
    const bool fromUnits = Kind == akEuropean;
    for (int i = 0; i <= RodCount; ++i) {
        const int n = fromUnits ? RodCount - i : i;
        if (row.label[n])
            DrawLabel(canvas, RodX(frameLeft, n), *row.label[n]);
    }
}

// The keyboard's rod is ringed in a strong blue that stands out from the
// white field, the grey frame and the orange beads alike; a wrong rod is
// underlined in red; a rod of the step is underlined twice in dark violet,
// which a pupil who cannot tell red from green still tells from both.
const QColor CursorBlue(0, 84, 196);
const QColor WrongRed(204, 0, 0);
const QColor StepViolet(96, 0, 144);
// Not there yet: an outline in dark amber, unfinished rather than wrong.
const QColor NotYetAmber(168, 88, 0);

// A rectangle's outline, `line` thick inside its edges.
void DrawOutline(Canvas &canvas, int left, int top, int right, int bottom, int line,
                 const QColor &colour)
{
    canvas.fillRect(left, top, right, top + line, colour);
    canvas.fillRect(left, bottom - line, right, bottom, colour);
    canvas.fillRect(left, top, left + line, bottom, colour);
    canvas.fillRect(right - line, top, right, bottom, colour);
}

void DrawCursor(Canvas &canvas, int x)
{
    using namespace Marks;
    DrawOutline(canvas, x - RodPitch / 2 + CursorInset, CursorTop, x + RodPitch / 2 - CursorInset,
                CursorBottom, CursorLine, CursorBlue);
}

void DrawWrongMark(Canvas &canvas, int x)
{
    using namespace Marks;
    canvas.fillRect(x - WrongHalfWidth, WrongTop, x + WrongHalfWidth, WrongBottom, WrongRed);
}

void DrawNotYetMark(Canvas &canvas, int x)
{
    using namespace Marks;
    DrawOutline(canvas, x - WrongHalfWidth, WrongTop, x + WrongHalfWidth, WrongBottom, NotYetLine,
                NotYetAmber);
}

void DrawStepMark(Canvas &canvas, int x)
{
    using namespace Marks;
    const int left = x - StepHalfWidth, right = x + StepHalfWidth;
    canvas.fillRect(left, StepTop, right, StepTop + StepLine, StepViolet);
    canvas.fillRect(left, StepBottom - StepLine, right, StepBottom, StepViolet);
}

// White on near black, as a desktop's own notices: it reads over the white
// field and the navy digits alike.
const QColor HintGround(32, 32, 32);

QRect WallHintRect(int imageWidth)
{
    using namespace WallHint;
    return QRect(imageWidth / 2 - HalfWidth, Top, 2 * HalfWidth, Bottom - Top);
}

void DrawWallHint(Canvas &canvas, int imageWidth)
{
    using namespace WallHint;
    const QRect banner = WallHintRect(imageWidth);
    canvas.fillRect(banner.left(), banner.top(), banner.left() + banner.width(),
                    banner.top() + banner.height(), HintGround);
    canvas.setFont(VerdanaFont(TextPixelSize, QFont::Bold), Qt::white);
    const QString text = WallHintText();
    canvas.textOut(imageWidth / 2 - canvas.textWidth(text) / 2, TextTop, text);
}

void DrawMarks(Canvas &canvas, int frameLeft, const SceneMarks &marks)
{
    for (int rod = 1; rod <= RodCount; ++rod) {
        if (marks.wrong[rod])
            DrawWrongMark(canvas, RodX(frameLeft, rod));
        if (marks.notYet[rod])
            DrawNotYetMark(canvas, RodX(frameLeft, rod));
        if (marks.step[rod])
            DrawStepMark(canvas, RodX(frameLeft, rod));
    }
    if (marks.cursorRod && *marks.cursorRod >= 1 && *marks.cursorRod <= RodCount)
        DrawCursor(canvas, RodX(frameLeft, *marks.cursorRod));
}

} // namespace

int ImageOffset(int windowOuterHeight)
{
    return windowOuterHeight > TallWindowHeight ? (windowOuterHeight - ImageOffsetBase) / 2 : 0;
}

namespace {

// The pixels a rectangle reaches, wholly or in part, once each of its
// edges is taken elsewhere.
template <typename Map> QRect Covering(const QRect &rect, Map map)
{
    const auto low = [&](int at) { return static_cast<int>(std::floor(map(at))); };
    const auto high = [&](int at) { return static_cast<int>(std::ceil(map(at))); };
    return QRect(QPoint(low(rect.left()), low(rect.top())),
                 QPoint(high(rect.right() + 1) - 1, high(rect.bottom() + 1) - 1));
}

} // namespace

// At scale 1 an area only moves, in whole pixels; at another, each
// rectangle grows out to the pixels it reaches.
QRect ScenePlace::onSurface(const QRect &inImage) const
{
    if (scale == 1)
        return inImage.translated(origin);
    return Covering(inImage, [this](int at) { return at * scale; }).translated(origin);
}

QRect ScenePlace::inside() const
{
    if (scale == 1)
        return bounds();
    const QSizeF drawn = QSizeF(image) * scale;
    return QRect(origin, QSize(static_cast<int>(std::floor(drawn.width())),
                               static_cast<int>(std::floor(drawn.height()))));
}

QRegion ScenePlace::onSurface(const QRegion &inImage) const
{
    QRegion area;
    for (const QRect &part : inImage)
        area |= onSurface(part);
    return area;
}

QRegion ScenePlace::inImage(const QRegion &onSurface) const
{
    if (scale == 1)
        return onSurface.translated(-origin);
    QRegion area;
    for (const QRect &part : onSurface.translated(-origin))
        area |= Covering(part, [this](int at) { return at / scale; });
    return area;
}

// A surface pixel whose place divided by the scale comes out whole but for
// the rounding of floating point belongs to that whole pixel.
QPoint ScenePlace::imagePixel(QPoint onSurface) const
{
    const QPoint at = onSurface - origin;
    if (scale == 1)
        return at;
    constexpr double Rounding = 1e-9;
    return QPoint(static_cast<int>(std::floor(at.x() / scale + Rounding)),
                  static_cast<int>(std::floor(at.y() / scale + Rounding)));
}

ScenePlace WindowPlace(QSize surfaceSize, int windowOuterHeight)
{
    return {surfaceSize, QPoint(0, ImageOffset(windowOuterHeight)), 1};
}

ScenePlace WallPlace(const QRect &room)
{
    const QSize image(SurfaceWidth, SurfaceHeight);
    const qreal scale =
        std::max(SmallestWallScale, std::min(qreal(room.width()) / image.width(),
                                             qreal(room.height()) / image.height()));
    const QSizeF drawn = QSizeF(image) * scale;
    const QPoint margin(static_cast<int>(std::floor((room.width() - drawn.width()) / 2)),
                        static_cast<int>(std::floor((room.height() - drawn.height()) / 2)));
    return {image, room.topLeft() + margin, scale};
}

QRegion RodArea(const ScenePlace &place, int rod)
{
    const int x = RodX(FrameLeft(place.image.width()), rod);
    return place.onSurface(QRect(x - RodPitch / 2, 0, RodPitch, place.image.height()));
}

QString WallHintText()
{
    return QStringLiteral("Esc beendet das Tafelbild");
}

QRegion WallHintArea(const ScenePlace &place)
{
    return place.onSurface(WallHintRect(place.image.width()));
}

// A label that appears, goes or changes is drawn anew in its cell, or along
// the whole digit row where it may be wider.
QRegion LabelsArea(const ScenePlace &place, const DigitLabels &before, const DigitLabels &after)
{
    const int frameLeft = FrameLeft(place.image.width());
    const QRect wholeRow(0, 0, place.image.width(), FrameTop);
    QRegion area;
    for (int n = 0; n <= RodCount; ++n) {
        const auto &was = before.label[n], &is = after.label[n];
        if (was == is)
            continue;
        const bool inCell = FitsItsCell(was.value_or(0)) && FitsItsCell(is.value_or(0));
        area |= inCell ? LabelCell(RodX(frameLeft, n)) : wholeRow;
    }
    return place.onSurface(area);
}

// The scene is drawn as one image, placed and scaled, straight onto the
// surface: the window's back buffer shows it all in one step. Only the
// asked-for area is drawn, and only where the surface shows it: an image
// moved down out of sight draws nothing. Scaled, the image's pixels along
// the area's edge are drawn whole, as a whole redraw draws them, reaching
// the surface pixels they share with what lies beside.
void DrawAbacus(const SceneSurface &surface, const ScenePictures &pictures, const SceneMarks &marks)
{
    const ScenePlace &place = surface.place;
    const QRect shown(QPoint(), surface.size);
    const QRect image(QPoint(), place.image);
    const QRegion asked = surface.area.isEmpty() ? QRegion(shown) : surface.area & shown;
    const QRegion area = place.inImage(asked) & image;
    if (area.isEmpty())
        return;
    surface.painter.save();
    surface.painter.translate(place.origin);
    surface.painter.scale(place.scale, place.scale);
    {
        Canvas canvas(surface.painter, image, area);
        const int frameLeft = FrameLeft(image.width());
        canvas.clear(Qt::white, Frame(frameLeft), Corner);
        canvas.setFont(VerdanaFont(DigitPixelSize, QFont::Bold), Navy);
        DrawFrame(canvas, frameLeft, pictures.texture);
        DrawField(canvas, frameLeft);
        DrawBeam(canvas, frameLeft, pictures.texture);
        DrawRodsAndBeads(canvas, frameLeft, pictures);
        DrawDigitRow(canvas, frameLeft, marks.digitRow);
        DrawMarks(canvas, frameLeft, marks);
        if (marks.wallHint)
            DrawWallHint(canvas, image.width());
    }
    surface.painter.restore();
}
