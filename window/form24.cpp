#include "form24.h"
#include "ui_form24.h"

#include "abacus.h"
#include "abacus_accessible.h"
#include "abacus_announcer.h"
#include "bead_keys.h"
#include "counter.h"
#include "error_report.h"
#include "fonts.h"
#include "geometry.h"
#include "number_text.h"
#include "practice_window.h"
#include "scene.h"
#include "screen_fit.h"
#include "window_frame.h"

#include <QAccessible>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

namespace {

constexpr int WindowFontPixels = 12;
constexpr int TypingLimit = 10;
constexpr int TickMilliseconds = 900;

} // namespace

TForm24::TForm24(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::Form24>())
{
    ui->setupUi(this);
    setFont(VerdanaFont(WindowFontPixels));
    setFixedSize(size());                           // as the form describes it
    ui->PB4->setAttribute(Qt::WA_OpaquePaintEvent); // PB4Paint covers every pixel
    stale_ = ui->PB4->rect();                       // nothing is painted yet
    setWindowIcon(
        QPixmap::fromImage(ReadBuiltInFormat(QStringLiteral(":/icon/MAINICON.png"), "PNG")));
    ui->E7->setTypingLimit(TypingLimit);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(TickMilliseconds);
    ui->M6->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(ui->M6);
    addKeys();
    InstallAccessibleAbacus();
    MakeAccessibleRods(ui->PB4);
    announcer_ = std::make_unique<AbacusAnnouncer>(*ui->PB4);
    connectHandlers();
}

// The surface loses the keyboard as the window goes; nothing is left to
// redraw or tell then.
TForm24::~TForm24()
{
    ui->PB4->disconnect(this);
    practice_.reset(); // before the board it works on
}

void TForm24::connectHandlers()
{
    for (QRadioButton *button : {ui->R8, ui->R9, ui->R10})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                handle([this] { R8Click(); });
        });
    connect(ui->E7, &QLineEdit::textChanged, this, [this] { handle([this] { E7C(); }); });
    connect(ui->PB4, &PaintBox::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                handle([&] { PB4MD(button, shift, x, y); });
            });
    connect(ui->PB4, &PaintBox::keyDown, this,
            [this](QKeyEvent *event) { handle([&] { PB4KD(event); }); });
    connect(ui->PB4, &PaintBox::focusChanged, this,
            [this] { handle([this] { PB4FocusChange(); }); });
    connect(ui->PB4, &PaintBox::paint, this, [this](QPainter &painter, const QRegion &area) {
        run([&] { PB4Paint(painter, area); });
    });
    connect(ui->PB4, &PaintBox::shownOnScreen, this,
            [this](const QRegion &area) { stale_ -= area; });
    connect(ui->S1, &QToolButton::clicked, this, [this] { handle([this] { TsC(); }); });
    connect(&Timer1, &AnimationTimer::timeout, this, [this] { handle([this] { Timer1Timer(); }); });
}

// Centred on its screen, the first time it is shown. The window manager
// tells the frame it puts around the window when asked, before the window
// is mapped, or only once it has framed it; the window is centred again
// with the frame as soon as it is told.
void TForm24::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    auto *frameWatch = new WindowFrameWatch(*this);
    connect(frameWatch, &WindowFrameWatch::told, this, &TForm24::takeFrame);
    frameWatch->ask();
    centreOnScreen();
    handle([this] { FormShow(); });
}

// Once the window shows on the screen with its frame, it is placed for the
// last time: a frame told later, say for another theme, leaves the window
// where the user may have moved it.
void TForm24::takeFrame(const QMargins &frame)
{
    if (framePlaced_)
        return;
    framePlaced_ = windowHandle()->isExposed();
    if (frame_ == frame)
        return;
    frame_ = frame;
    centreOnScreen();
}

// The outer window, title bar and border included, in the middle of the
// screen's free area, its title bar always on the screen.
void TForm24::centreOnScreen()
{
    const QMargins frame = frame_.value_or(QMargins());
    const QPoint outerTopLeft = OuterTopLeft(screen()->availableGeometry(), size().grownBy(frame));
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
}

// The size is fixed; where no window manager holds it, take back any other.
void TForm24::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size() != minimumSize())
        QMetaObject::invokeMethod(
            this, [this] { resize(minimumSize()); }, Qt::QueuedConnection);
}

// A handler that stops halfway may have changed the state without drawing
// it: the next press then draws the whole scene again.
template <typename Handler> void TForm24::run(Handler &&handler)
{
    if (!ReportErrors(std::forward<Handler>(handler)))
        stale_ = ui->PB4->rect();
}

// Whatever a handler of the user's or the timer's changed, a screen reader
// is told. Painting changes nothing to tell.
template <typename Handler> void TForm24::handle(Handler &&handler)
{
    run(std::forward<Handler>(handler));
    announce();
}

void TForm24::announce()
{
    announcer_->announce(*this);
}

// Keys that reach the field, the animation and the abacus without the
// mouse, named in the tooltips and the abacus's description; and undo and
// redo of bead moves, except in the field, whose own undo they are there.
void TForm24::addKeys()
{
    const auto key = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    key(Qt::ALT | Qt::Key_Z, [this] {
        ui->E7->setFocus(Qt::ShortcutFocusReason);
        ui->E7->selectAll();
    });
    key(Qt::ALT | Qt::Key_A, [this] { ui->S1->click(); });
    key(Qt::ALT | Qt::Key_P, [this] { takeKeyboard(); });
    key(Qt::ALT | Qt::Key_Udiaeresis, [this] { handle([this] { PracticeKey(); }); });
    key(Qt::CTRL | Qt::Key_Z, [this] { handle([this] { UndoBeads(); }); });
    for (const QKeySequence redo : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})
        key(redo, [this] { handle([this] { RedoBeads(); }); });
}

// Paints the scene now, before the handler that changed the state returns.
// Where the window is not exposed, the paint waits, and the surface stays
// stale until it reaches the screen.
void TForm24::redraw()
{
    redraw(ui->PB4->rect());
}

void TForm24::redraw(const QRegion &area)
{
    stale_ |= area;
    ui->PB4->repaint(area);
}

// The area of every rod whose values differ from the ones given, and of
// every label that differs from the given digit row. The rods are compared
// first: reading the schoty's digit row sets its carries.
QRegion TForm24::changedArea(const Rods &column, const Rods &upper, const DigitLabels &row) const
{
    const QSize size = ui->PB4->size();
    const int windowHeight = frameGeometry().height();
    QRegion area;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (Column[rod] != column[rod] || Upper[rod] != upper[rod])
            area |= RodArea(size, windowHeight, rod);
    return area | LabelsArea(size, windowHeight, row, DigitRow(Kind));
}

QRegion TForm24::rodArea(int rod) const
{
    return RodArea(ui->PB4->size(), frameGeometry().height(), rod);
}

bool TForm24::abacusFocused() const
{
    return ui->PB4->hasFocus();
}

bool TForm24::markedWrong(int rod) const
{
    return rod >= 1 && rod <= RodCount && wrong_[rod];
}

// The keyboard's rod is marked only while the abacus has the keyboard.
SceneMarks TForm24::marks() const
{
    SceneMarks marks;
    if (abacusFocused())
        marks.cursorRod = cursorRod_;
    marks.wrong = wrong_;
    marks.digitRow = digitRowShown_;
    return marks;
}

// A count that runs stops, its button going up, before the button is taken.
void TForm24::lockControls(bool locked)
{
    if (locked && ui->S1->isChecked())
        ui->S1->click();
    for (QWidget *control :
         std::initializer_list<QWidget *>{ui->R8, ui->R9, ui->R10, ui->S1, ui->E7})
        control->setEnabled(!locked);
}

void TForm24::showNumber(std::int64_t number)
{
    handle([&] {
        SetNumber(Kind, number);
        startNewHistory();
        redraw();
    });
}

void TForm24::layFieldNumber()
{
    handle([this] { E7C(); });
}

void TForm24::showDigitRow(bool shown)
{
    if (shown == digitRowShown_)
        return;
    digitRowShown_ = shown;
    handle([this] { redraw(); });
}

void TForm24::markWrong(const RodFlags &wrong)
{
    QRegion changed;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (wrong[rod] != wrong_[rod])
            changed |= rodArea(rod);
    wrong_ = wrong;
    handle([&] { redraw(changed); });
}

void TForm24::takeKeyboard()
{
    activateWindow();
    raise();
    ui->PB4->setFocus(Qt::ShortcutFocusReason);
}

// Alt+Ü opens the practice window beside this one, brings it to the front
// where it is open behind, and hides it where it is in front already.
void TForm24::PracticeKey()
{
    if (!practice_) {
        practice_ = std::make_unique<PracticeWindow>(*this, *this, PracticeSeed());
        practice_->winId();
        practice_->windowHandle()->setTransientParent(windowHandle());
        practice_->placeBesideBoard();
    }
    if (practice_->isVisible() && practice_->isActiveWindow()) {
        practice_->hide();
        return;
    }
    practice_->show();
    practice_->raise();
    practice_->activateWindow();
}

// Where the surface shows the scene of the state before, only the rods
// that changed and the labels that changed are drawn anew.
void TForm24::redrawChange(const AbacusRods &before, const DigitLabels &row)
{
    const bool current = stale_.isEmpty() && drawnOffset_ == ImageOffset(frameGeometry().height());
    if (current)
        redraw(changedArea(before.column, before.upper, row));
    else
        redraw();
}

// The digit row is read before the rods are taken: reading the schoty's
// row sets its carries.
template <typename Move> void TForm24::moveBeads(Move move)
{
    const DigitLabels row = DigitRow(Kind);
    const AbacusRods before = AbacusRods::now();
    move();
    const AbacusRods after = AbacusRods::now();
    history_.record(before, after);
    redrawChange(before, row);
    if (practice_ && after != before)
        practice_->beadsMoved();
}

void TForm24::showRods(const AbacusRods &rods)
{
    const DigitLabels row = DigitRow(Kind);
    const AbacusRods before = AbacusRods::now();
    rods.lay();
    redrawChange(before, row);
    if (practice_)
        practice_->beadsMoved();
}

void TForm24::startNewHistory()
{
    history_.clear();
}

bool TForm24::layWorth(int rod, int worth)
{
    if (!RodWorthRange(Kind, rod).holds(worth))
        return false;
    handle([&] { moveBeads([&] { LayWorth(Kind, rod, worth); }); });
    return true;
}

// The counting rod the given number of steps away, or the rod itself where
// there is none so far; the schoty's quarter wire is passed over.
int TForm24::nextCountingRod(int rod, int step) const
{
    for (int next = rod + step; next >= 1 && next <= RodCount; next += step)
        if (Counts(Kind, next))
            return next;
    return rod;
}

void TForm24::moveCursor(int rod)
{
    if (rod == cursorRod_)
        return;
    const int from = cursorRod_;
    cursorRod_ = rod;
    if (abacusFocused())
        redraw(rodArea(from) | rodArea(rod));
}

void TForm24::FormShow()
{
    Timer1.setEnabled(false);
    Column.fill(0);
    R8Click();
}

// The field's number laid anew for the chosen kind. The keyboard's rod
// leaves the schoty's quarter wire for the next rod toward the units.
void TForm24::R8Click()
{
    startNewHistory();
    if (ui->R8->isChecked()) {
        Kind = akEuropean;
        I4.assign(pictures_.s11);
    }
    if (ui->R9->isChecked()) {
        Kind = akSoroban;
        I4.assign(pictures_.s9);
    }
    if (ui->R10->isChecked()) {
        Kind = akStschoty;
        I4.assign(pictures_.s9c);
        I3.assign(pictures_.s9d);
    }
    if (!Counts(Kind, cursorRod_))
        cursorRod_ = nextCountingRod(cursorRod_, 1);
    if (practice_)
        practice_->kindApplied();
    E7C();
    redraw();
}

void TForm24::E7C()
{
    const std::int64_t number = NumberFromText(ui->E7->text().toStdString());
    SetNumber(Kind, number);
    startNewHistory();
    redraw();
}

// Every button acts alike; the point is taken back into the scene's image.
// A press changes at most one rod, so where the surface shows the scene of
// the state before it, only that rod and the labels that change are drawn
// anew.
void TForm24::PB4MD(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    const int frameLeft = Geometry::FrameLeft(ui->PB4->width());
    const int offset = ImageOffset(frameGeometry().height());
    moveBeads([&] { ClickBead(Kind, x, y - offset, frameLeft); });
}

// The keys on the abacus: a bead key is a press on the bead it moves, a
// digit key lays its digit on the keyboard's rod. Keys with Ctrl or Alt are
// the window's.
void TForm24::PB4KD(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const auto press = [this](BeadKey key) {
        const auto y = BeadKeyPress(Kind, RodAt(cursorRod_), key);
        if (!y)
            return;
        const int frameLeft = Geometry::FrameLeft(ui->PB4->width());
        moveBeads([&] {
            ClickBead(Kind, Geometry::RodX(frameLeft, cursorRod_), static_cast<int>(*y), frameLeft);
        });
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
        return moveBeads([&] { LayWorth(Kind, cursorRod_, key - Qt::Key_0); });
    event->ignore();
}

// The mark of the keyboard's rod comes and goes with the keyboard.
void TForm24::PB4FocusChange()
{
    redraw(rodArea(cursorRod_));
}

void TForm24::UndoBeads()
{
    if (ui->E7->hasFocus())
        return;
    if (const auto rods = history_.undo())
        showRods(*rods);
}

void TForm24::RedoBeads()
{
    if (ui->E7->hasFocus())
        return;
    if (const auto rods = history_.redo())
        showRods(*rods);
}

// Above an image moved down, the surface shows the panel behind it. Once
// the image has moved, the rest of the surface shows it where it was.
void TForm24::PB4Paint(QPainter &painter, const QRegion &area)
{
    const int windowHeight = frameGeometry().height();
    const int offset = ImageOffset(windowHeight);
    if (offset != drawnOffset_) {
        drawnOffset_ = offset;
        stale_ = ui->PB4->rect();
    }
    if (offset > 0)
        painter.fillRect(0, 0, ui->PB4->width(), offset, ui->abacusPanel->palette().window());
    DrawAbacus({painter, ui->PB4->size(), windowHeight, area}, {texture_, I4, I3}, marks());
}

// The button has already moved up or down. Counting starts from the field's
// number, or from where the last count stopped when the field is empty.
void TForm24::TsC()
{
    Timer1.setEnabled(ui->S1->isChecked());
    if (Timer1.isEnabled() && !ui->E7->text().isEmpty())
        Counter = StrToInt64(ui->E7->text().toStdString());
}

// Setting the field runs E7C when its text changes; the number is laid again
// in any case, on its full 64 bits.
void TForm24::Timer1Timer()
{
    Counter = NextCount(Counter);
    ui->E7->setFullText(QString::number(Counter));
    SetNumber(Kind, Counter);
    startNewHistory();
    redraw();
}
