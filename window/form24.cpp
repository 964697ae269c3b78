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
#include <QPushButton>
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
    // Before any part is made: where a screen reader listens, Qt makes a
    // part's accessible interface as soon as the part changes, and keeps it.
    InstallAccessibleAbacus();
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
    connect(ui->Ueben, &QPushButton::clicked, this,
            [this] { handle([this] { PracticeClick(); }); });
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
    return rod >= 1 && rod <= RodCount && practiceMarks_.wrong[rod];
}

// The keyboard's rod is marked only while the abacus has the keyboard.
SceneMarks TForm24::marks() const
{
    SceneMarks marks = practiceMarks_;
    if (abacusFocused())
        marks.cursorRod = cursorRod_;
    return marks;
}

// A count that runs stops, its button going up, before the button is taken.
// A control taken away leaves the keyboard to the practice button, which
// stays: never to the abacus, whose ring a click would then show.
void TForm24::lockControls(bool locked)
{
    if (locked && ui->S1->isChecked())
        ui->S1->click();
    const std::initializer_list<QWidget *> controls{ui->R8, ui->R9, ui->R10, ui->S1, ui->E7};
    if (locked && std::find(controls.begin(), controls.end(), focusWidget()) != controls.end())
        ui->Ueben->setFocus(Qt::OtherFocusReason);
    for (QWidget *control : controls)
        control->setEnabled(!locked);
}

void TForm24::showNumber(std::int64_t number)
{
    handle([&] { layNumber(number); });
}

void TForm24::layFieldNumber()
{
    handle([this] { E7C(); });
}

// Hidden digits hide the field's number too, which a teacher still types.
void TForm24::showDigitRow(bool shown)
{
    ui->E7->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    if (shown == practiceMarks_.digitRow)
        return;
    practiceMarks_.digitRow = shown;
    handle([this] { redraw(); });
}

void TForm24::markWrong(const RodFlags &wrong)
{
    QRegion changed;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (wrong[rod] != practiceMarks_.wrong[rod])
            changed |= rodArea(rod);
    practiceMarks_.wrong = wrong;
    handle([&] { redraw(changed); });
}

int TForm24::abacusRightOnScreen() const
{
    const int right = Geometry::FrameLeft(ui->PB4->width()) + Geometry::FrameWidth;
    return ui->PB4->mapToGlobal(QPoint(right, 0)).x();
}

void TForm24::setReadingTask(bool reading)
{
    readingTask_ = reading;
    announce();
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
    if (practice_ && practice_->isVisible() && practice_->isActiveWindow())
        practice_->hide();
    else
        PracticeClick();
}

// The practice button opens the practice window or brings it to the front.
void TForm24::PracticeClick()
{
    if (!practice_) {
        practice_ = std::make_unique<PracticeWindow>(*this, *this, PracticeSeed());
        practice_->winId();
        practice_->windowHandle()->setTransientParent(windowHandle());
        practice_->placeBesideBoard();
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
// row sets its carries. Practice counts every change as a move.
template <typename Change> AbacusRods TForm24::changeRods(Change change, MoveKind kind)
{
    const DigitLabels row = DigitRow(Kind);
    const AbacusRods before = AbacusRods::now();
    change();
    redrawChange(before, row);
    if (practice_ && AbacusRods::now() != before)
        practice_->beadsMoved(kind);
    return before;
}

// The rods of a reading task stay as they are laid.
template <typename Move> void TForm24::moveBeads(Move move, MoveKind kind)
{
    if (readingTask_)
        return;
    const AbacusRods before = changeRods(move, kind);
    history_.record(before, AbacusRods::now());
}

// A number laid anew starts a new history of bead moves.
void TForm24::layNumber(std::int64_t number)
{
    SetNumber(Kind, number);
    history_.clear();
    redraw();
}

bool TForm24::layWorth(int rod, int worth)
{
    if (readingTask_ || !RodWorthRange(Kind, rod).holds(worth))
        return false;
    handle([&] { moveBeads([&] { LayWorth(Kind, rod, worth); }, MoveKind::Digit); });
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
    history_.clear(); // also where the field holds no number to lay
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
    layNumber(NumberFromText(ui->E7->text().toStdString()));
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
        return moveBeads([&] { LayWorth(Kind, cursorRod_, key - Qt::Key_0); }, MoveKind::Digit);
    event->ignore();
}

// The mark of the keyboard's rod comes and goes with the keyboard.
void TForm24::PB4FocusChange()
{
    redraw(rodArea(cursorRod_));
}

void TForm24::UndoBeads()
{
    if (ui->E7->hasFocus() || readingTask_)
        return;
    if (const auto rods = history_.undo())
        changeRods([&] { rods->lay(); }, MoveKind::Beads);
}

void TForm24::RedoBeads()
{
    if (ui->E7->hasFocus() || readingTask_)
        return;
    if (const auto rods = history_.redo())
        changeRods([&] { rods->lay(); }, MoveKind::Beads);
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
    layNumber(Counter);
}
