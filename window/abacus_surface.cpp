#include "abacus_surface.h"

#include "abacus_accessible.h"
#include "abacus_announcer.h"
#include "bead_keys.h"
#include "error_report.h"
#include "geometry.h"
#include "paint_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariant>

namespace {

const char *const SurfaceProperty = "abacusSurface"; // of the drawing surface: its abacus

} // namespace

AbacusSurface::AbacusSurface(PaintBox &surface, const QWidget &panel)
    : QObject(&surface), surface_(surface), panel_(panel)
{
    setObjectName(QStringLiteral("Abakus"));
    surface_.setAttribute(Qt::WA_OpaquePaintEvent); // paint covers every pixel
    stale_ = surface_.rect();                       // nothing is painted yet
    surface_.setProperty(SurfaceProperty, QVariant::fromValue(static_cast<QObject *>(this)));
    MakeAccessibleRods(&surface_);
    announcer_ = std::make_unique<AbacusAnnouncer>(surface_);
    connect(&surface_, &PaintBox::shownOnScreen, this,
            [this](const QRegion &area) { stale_ -= area; });
}

AbacusSurface::~AbacusSurface() = default;

AbacusSurface *AbacusSurface::of(const QWidget *surface)
{
    return surface ? qobject_cast<AbacusSurface *>(
                         surface->property(SurfaceProperty).value<QObject *>())
                   : nullptr;
}

// A handler that stops halfway may have changed the state without drawing
// it: the next change then draws the whole scene again. Whatever changed, a
// screen reader is told.
template <typename Handler> void AbacusSurface::handle(Handler &&handler)
{
    if (!ReportErrors(std::forward<Handler>(handler)))
        markAllStale();
    announce();
}

void AbacusSurface::markAllStale()
{
    stale_ = surface_.rect();
}

void AbacusSurface::announce()
{
    if (!quiet_)
        announcer_->announce(*this);
}

// Paints the scene now, before the handler that changed the state returns.
// Where the window is not exposed, the paint waits, and the surface stays
// stale until it reaches the screen.
void AbacusSurface::redraw()
{
    redraw(surface_.rect());
}

void AbacusSurface::redraw(const QRegion &area)
{
    stale_ |= area;
    surface_.repaint(area);
}

ScenePlace AbacusSurface::place() const
{
    if (wallRoom_)
        return WallPlace(*wallRoom_);
    return WindowPlace(surface_.size(), surface_.window()->frameGeometry().height());
}

// A new place draws the whole surface anew; the rods have moved on the
// screen, which a screen reader is told.
void AbacusSurface::setWallRoom(const std::optional<QRect> &room)
{
    if (room == wallRoom_)
        return;
    wallRoom_ = room;
    markAllStale();
    surface_.update();
    announcer_->announcePlace();
}

void AbacusSurface::showWallHint(bool shown, bool drawn)
{
    if (shown == wallHint_)
        return;
    wallHint_ = shown;
    if (!drawn)
        return;
    const QRegion area = WallHintArea(place());
    stale_ |= area;
    surface_.update(area);
}

// The area of every rod whose values differ from the ones given, and of
// every label that differs from the given digit row. The rods are compared
// first: reading the schoty's digit row sets its carries.
QRegion AbacusSurface::changedArea(const Rods &column, const Rods &upper,
                                   const DigitLabels &row) const
{
    const ScenePlace at = place();
    QRegion area;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (Column[rod] != column[rod] || Upper[rod] != upper[rod])
            area |= RodArea(at, rod);
    return area | LabelsArea(at, row, DigitRow(Kind));
}

QRegion AbacusSurface::rodArea(int rod) const
{
    return RodArea(place(), rod);
}

QRect AbacusSurface::rodRect(int rod) const
{
    return rodArea(rod).boundingRect() & surface_.rect();
}

bool AbacusSurface::abacusFocused() const
{
    return surface_.hasFocus();
}

bool AbacusSurface::markedWrong(int rod) const
{
    return rod >= 1 && rod <= RodCount && practiceMarks_.wrong[rod];
}

bool AbacusSurface::markedNotYet(int rod) const
{
    return rod >= 1 && rod <= RodCount && practiceMarks_.notYet[rod];
}

bool AbacusSurface::markedStep(int rod) const
{
    return rod >= 1 && rod <= RodCount && practiceMarks_.step[rod];
}

// The keyboard's rod is marked only while the abacus has the keyboard.
SceneMarks AbacusSurface::marks() const
{
    SceneMarks marks = practiceMarks_;
    if (abacusFocused())
        marks.cursorRod = cursorRod_;
    marks.wallHint = wallHint_;
    return marks;
}

// Only the rods that change are drawn: a chain of numbers flashed on the
// rods shows each in one frame.
void AbacusSurface::showNumber(std::int64_t number)
{
    handle([&] {
        const DigitLabels row = DigitRow(Kind);
        const AbacusRods before = AbacusRods::now();
        SetNumber(Kind, number);
        history_.clear();
        redrawChange(before, row);
    });
}

void AbacusSurface::showDigitRow(bool shown)
{
    emit digitRowShown(shown);
    if (shown == practiceMarks_.digitRow)
        return;
    practiceMarks_.digitRow = shown;
    handle([this] { redraw(); });
}

void AbacusSurface::mark(RodFlags SceneMarks::*marks, const RodFlags &rods)
{
    QRegion changed;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (rods[rod] != (practiceMarks_.*marks)[rod])
            changed |= rodArea(rod);
    practiceMarks_.*marks = rods;
    handle([&] { redraw(changed); });
}

void AbacusSurface::markWrong(const RodFlags &wrong)
{
    mark(&SceneMarks::wrong, wrong);
}

void AbacusSurface::markNotYet(const RodFlags &notYet)
{
    mark(&SceneMarks::notYet, notYet);
}

void AbacusSurface::markStep(const RodFlags &step)
{
    mark(&SceneMarks::step, step);
}

int AbacusSurface::abacusRightOnScreen() const
{
    const ScenePlace at = place();
    const QRect frame = at.onSurface(
        QRect(Geometry::FrameLeft(at.image.width()), Geometry::FrameTop, Geometry::FrameWidth, 1));
    return surface_.mapToGlobal(QPoint(frame.right() + 1, 0)).x();
}

void AbacusSurface::setReadingTask(bool reading)
{
    readingTask_ = reading;
    announce();
}

void AbacusSurface::keepQuiet(bool quiet)
{
    quiet_ = quiet;
    announce();
}

void AbacusSurface::holdBeads(bool held)
{
    held_ = held;
}

void AbacusSurface::pressBead(int rod, int y)
{
    practicePress_ = true;
    handle([&] { pressAt(rod, y); });
    practicePress_ = false;
}

void AbacusSurface::setStepText(const QString &text)
{
    stepText_ = text;
    announce();
}

void AbacusSurface::takeKeyboard(int rod)
{
    if (rod >= 1 && rod <= RodCount && Counts(Kind, rod))
        moveCursor(rod);
    surface_.window()->activateWindow();
    surface_.window()->raise();
    surface_.setFocus(Qt::ShortcutFocusReason);
}

// Where the surface shows the scene of the state before, only the rods
// that changed and the labels that changed are drawn anew.
void AbacusSurface::redrawChange(const AbacusRods &before, const DigitLabels &row)
{
    const bool current = stale_.isEmpty() && drawnPlace_ == place();
    if (current)
        redraw(changedArea(before.column, before.upper, row));
    else
        redraw();
}

// The digit row is read before the rods are taken: reading the schoty's
// row sets its carries. Practice counts every change as a move.
template <typename Change> AbacusRods AbacusSurface::changeRods(Change change, MoveKind kind)
{
    const DigitLabels row = DigitRow(Kind);
    const AbacusRods before = AbacusRods::now();
    change();
    redrawChange(before, row);
    if (AbacusRods::now() != before)
        emit beadsMoved(kind);
    return before;
}

// The rods of a reading task stay as they are laid, and the rods practice
// holds while it shows a step.
bool AbacusSurface::movesFree()
{
    if (beadsFree())
        return true;
    if (held_ && !readingTask_)
        emit movesHeld();
    return false;
}

template <typename Move> void AbacusSurface::moveBeads(Move move, MoveKind kind)
{
    if (!movesFree())
        return;
    const AbacusRods before = changeRods(move, kind);
    history_.record(before, AbacusRods::now());
}

void AbacusSurface::layNumber(std::int64_t number)
{
    SetNumber(Kind, number);
    history_.clear();
    redraw();
}

bool AbacusSurface::layWorth(int rod, int worth)
{
    if (!RodWorthRange(Kind, rod).holds(worth) || !movesFree())
        return false;
    handle([&] { moveBeads([&] { LayWorth(Kind, rod, worth); }, MoveKind::Digit); });
    return true;
}

// The counting rod the given number of steps away, or the rod itself where
// there is none so far; the schoty's quarter wire is passed over.
int AbacusSurface::nextCountingRod(int rod, int step) const
{
    for (int next = rod + step; next >= 1 && next <= RodCount; next += step)
        if (Counts(Kind, next))
            return next;
    return rod;
}

void AbacusSurface::moveCursor(int rod)
{
    if (rod == cursorRod_)
        return;
    const int from = cursorRod_;
    cursorRod_ = rod;
    if (abacusFocused())
        redraw(rodArea(from) | rodArea(rod));
}

// Also where the field holds no number to lay, the history starts anew.
void AbacusSurface::applyKind()
{
    history_.clear();
    switch (Kind) {
    case akEuropean: I4.assign(pictures_.s11); break;
    case akSoroban: I4.assign(pictures_.s9); break;
    case akStschoty:
        I4.assign(pictures_.s9c);
        I3.assign(pictures_.s9d);
        break;
    }
    if (!Counts(Kind, cursorRod_))
        cursorRod_ = nextCountingRod(cursorRod_, 1);
}

// Every button acts alike; the point is taken back into the scene's image,
// at 1x. A press changes at most one rod, so where the surface shows the
// scene of the state before it, only that rod and the labels that change
// are drawn anew.
void AbacusSurface::press(int x, int y)
{
    const ScenePlace at = place();
    const QPoint pixel = at.imagePixel(QPoint(x, y));
    const int frameLeft = Geometry::FrameLeft(at.image.width());
    moveBeads([&] { ClickBead(Kind, pixel.x(), pixel.y(), frameLeft); });
}

// The keys on the abacus: a bead key is a press on the bead it moves, a
// digit key lays its digit on the keyboard's rod. Keys with Ctrl or Alt are
// the window's.
void AbacusSurface::key(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const auto press = [this](BeadKey key) {
        if (const auto y = BeadKeyPress(Kind, RodAt(cursorRod_), key))
            pressAt(cursorRod_, static_cast<int>(*y));
    };
    const int key = event->key();
    event->accept();
    switch (key) {
    case Qt::Key_Left: return moveCursor(nextCountingRod(cursorRod_, -1));
    case Qt::Key_Right: return moveCursor(nextCountingRod(cursorRod_, 1));
    case Qt::Key_Home: return moveCursor(nextCountingRod(0, 1));
    case Qt::Key_End: return moveCursor(nextCountingRod(RodCount + 1, -1));
    case Qt::Key_Up: return press(BeadKey::Up);
    case Qt::Key_Down: return press(BeadKey::Down);
    case Qt::Key_PageUp: return press(BeadKey::PageUp);
    case Qt::Key_PageDown: return press(BeadKey::PageDown);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return moveBeads([&] { LayWorth(Kind, cursorRod_, key - Qt::Key_0); }, MoveKind::Digit);
    event->ignore();
}

// A press at a height of the scene's image on a rod, as a click there.
void AbacusSurface::pressAt(int rod, int y)
{
    const int frameLeft = Geometry::FrameLeft(place().image.width());
    moveBeads([&] { ClickBead(Kind, Geometry::RodX(frameLeft, rod), y, frameLeft); });
}

void AbacusSurface::undo()
{
    if (!movesFree())
        return;
    if (const auto rods = history_.undo())
        changeRods([&] { rods->lay(); }, MoveKind::Beads);
}

void AbacusSurface::redo()
{
    if (!movesFree())
        return;
    if (const auto rods = history_.redo())
        changeRods([&] { rods->lay(); }, MoveKind::Beads);
}

void AbacusSurface::focusChanged()
{
    redraw(rodArea(cursorRod_));
}

// Around the image, above it where it moves down or beside it in full
// screen, the surface shows the panel behind it; pixels the image covers in
// part take both. Once the image has moved, the rest of the surface shows
// it where it was.
void AbacusSurface::paint(QPainter &painter, const QRegion &area)
{
    const ScenePlace at = place();
    if (drawnPlace_ != at) {
        drawnPlace_ = at;
        stale_ = surface_.rect();
    }
    for (const QRect &part : area - at.inside())
        painter.fillRect(part, panel_.palette().window());
    DrawAbacus({painter, surface_.size(), at, area}, {texture_, I4, I3}, marks());
}
