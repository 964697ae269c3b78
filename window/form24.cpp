#include "form24.h"
#include "ui_form24.h"

#include "abacus.h"
#include "abacus_accessible.h"
#include "abacus_surface.h"
#include "announcement.h"
#include "counter.h"
#include "error_report.h"
#include "fonts.h"
#include "number_text.h"
#include "practice_window.h"
#include "scene.h"
#include "screen_fit.h"
#include "window_frame.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int WindowFontPixels = 12;

// Whether the program can place its windows and learn where they stand.
bool PlacesItsWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
constexpr int TypingLimit = 10;
constexpr int WallHintMilliseconds = 3000;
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
    formSize_ = size();
    fixToFormSize();
    surface_ = new AbacusSurface(*ui->PB4, *ui->abacusPanel);
    setWindowIcon(
        QPixmap::fromImage(ReadBuiltInFormat(QStringLiteral(":/icon/MAINICON.png"), "PNG")));
    ui->E7->setTypingLimit(TypingLimit);
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(TickMilliseconds);
    wallHint_.setSingleShot(true);
    wallHint_.setInterval(WallHintMilliseconds);
    announcement_ = new Announcement(this);
    ui->M6->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(ui->M6);
    addKeys();
    connectHandlers();
}

// The surface loses the keyboard as the window goes; nothing is left to
// redraw or tell then.
TForm24::~TForm24()
{
    ui->PB4->disconnect(this);
    practice_.reset(); // before the board it works on
}

int TForm24::currentRod() const
{
    return surface_->currentRod();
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
    // Hidden digits hide the field's number too, which a teacher still types.
    connect(surface_, &AbacusSurface::digitRowShown, this, [this](bool shown) {
        ui->E7->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(ui->S1, &QToolButton::clicked, this, [this] { handle([this] { TsC(); }); });
    connect(ui->Ueben, &QPushButton::clicked, this,
            [this] { handle([this] { PracticeClick(); }); });
    connect(&Timer1, &AnimationTimer::timeout, this, [this] { handle([this] { Timer1Timer(); }); });
    connect(&wallHint_, &QTimer::timeout, this, [this] { surface_->showWallHint(false); });
    // Qt moves the windows of a screen that goes away to another only
    // after it has told so.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *gone) {
        if (gone == screen())
            QMetaObject::invokeMethod(this, &TForm24::standOnRemainingScreen, Qt::QueuedConnection);
    });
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
    frameWatch_ = new WindowFrameWatch(*this);
    connect(frameWatch_, &WindowFrameWatch::told, this, &TForm24::takeFrame);
    frameWatch_->ask();
    windowHandle()->installEventFilter(this);
    centreOnScreen();
    handle([this] { FormShow(); });
}

// Until the window shows on the screen with its frame (see
// WindowFrameWatch), it is centred again with each frame told.
void TForm24::takeFrame(const QMargins &frame)
{
    if (wall_ || frame_ == frame)
        return;
    frame_ = frame;
    centreOnScreen();
}

// The outer window, title bar and border included, in the middle of the
// screen's free area, its title bar always on the screen.
void TForm24::centreOnScreen()
{
    const QMargins frame = logicalFrame().value_or(QMargins());
    const QPoint outerTopLeft = OuterTopLeft(screen()->availableGeometry(), size().grownBy(frame));
    setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), size()));
}

// The size is fixed, as the form describes it. At a fractional scale a
// window manager sizes a window in steps of the scaled pixel (Qt asks for
// steps of 2 device pixels at 1.5) from its base size: the form's own size
// as base keeps it exact, where a step from nothing would make it a device
// pixel shorter once the window is sized again.
void TForm24::fixToFormSize()
{
    setFixedSize(formSize_);
    setBaseSize(formSize_);
}

// A window whose screen went away, as a projector unplugged, stands wholly
// on the screen it is given: full screen there, or in its middle, with the
// practice window beside it.
void TForm24::standOnRemainingScreen()
{
    if (wall_) {
        setGeometry(screen()->geometry());
        showFullScreen();
        placePractice();
        return;
    }
    centreOnScreen();
    if (practice_ && practice_->isVisible())
        practice_->placeBesideBoard();
}

// The size is fixed; where no window manager holds it, take back any other.
// Full screen, the parts take the size the window is given.
void TForm24::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (wall_) {
        layOutParts(event->size());
        placePractice();
        makeRoomOnWall();
        return;
    }
    if (event->size() != minimumSize())
        QMetaObject::invokeMethod(this, &TForm24::keepFixedSize, Qt::QueuedConnection);
}

// A window manager that makes the window full screen may give it the new
// size before it tells the new state: that size is left for Tafelbild.
void TForm24::keepFixedSize()
{
    if (wall_ || windowState().testFlag(Qt::WindowFullScreen))
        return;
    if (size() != minimumSize())
        resize(minimumSize());
}

// Where the window stands as a window: where Tafelbild gives it back to,
// whoever makes it full screen.
void TForm24::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!wall_ && size() == formSize_ && !windowState().testFlag(Qt::WindowFullScreen))
        beforeWall_ = geometry();
}

void TForm24::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool full = windowState().testFlag(Qt::WindowFullScreen);
    if (full && !wall_)
        run([this] { enterWall(false); });
    else if (!full && wall_)
        run([this] { leaveWall(false); });
}

// F11 shows the abacus full screen, for a class to see on the wall, and
// leaves it again, as Esc does.
void TForm24::WallKey()
{
    if (wall_)
        leaveWall();
    else
        enterWall();
}

// The window's size is free while full screen: a window manager keeps a
// window of a fixed size as it is.
void TForm24::enterWall(bool asked)
{
    if (size() == formSize_)
        beforeWall_ = geometry();
    wall_ = true;
    takingSizeBack_ = false;
    if (frameWatch_)
        frameWatch_->settle(); // where the window goes back to, it is placed
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setBaseSize(0, 0);
    // A window manager's full screen held the window at its fixed size: it
    // takes the screen now, and Qt learns its state again, which setting
    // its geometry forgets.
    if (!asked && size() != screen()->geometry().size())
        setGeometry(screen()->geometry());
    surface_->showWallHint(true, false); // drawn with the window at its new size
    showFullScreen();
    leaveWall_->setEnabled(true);
    wallHint_.start();
    announcement_->say(WallHintText());
}

// Back to the window as it was: its size, its parts and its place.
void TForm24::leaveWall(bool asked)
{
    wall_ = false;
    leaveWall_->setEnabled(false);
    wallHint_.stop();
    surface_->showWallHint(false, false); // the whole window is drawn anew
    if (asked)
        showNormal();
    // A Wayland compositor gives the window its title bar back when it
    // confirms that the window left full screen. A frame drawn at the
    // window's own size before that reaches the screen without the title
    // bar, and nothing draws it again: the window takes its size back with
    // the confirmation (see eventFilter).
    takingSizeBack_ = asked && !PlacesItsWindows();
    if (!takingSizeBack_)
        takeFormBack();
}

void TForm24::takeFormBack()
{
    fixToFormSize();
    layOutParts(formSize_);
    surface_->setWallRoom(std::nullopt);
    setGeometry(beforeWall_);
    placePractice();
}

// The drawing surface over all the window but the bar, the bar along the
// bottom edge, its controls centred on it as they stand in the window.
void TForm24::layOutParts(QSize size)
{
    const QRect whole(QPoint(), size);
    for (QWidget *part : {ui->P2, ui->p4, ui->abacusPanel})
        part->setGeometry(whole);
    const int barHeight = ui->P16->height();
    ui->PB4->setGeometry(0, 0, size.width(), size.height() - barHeight);
    ui->P16->setGeometry(0, size.height() - barHeight, size.width(), barHeight);
    const int shift = (size.width() - formSize_.width()) / 2;
    for (QWidget *control : ui->P16->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->move(control->pos() + QPoint(shift - barShift_, 0));
    barShift_ = shift;
}

// Where the window can learn where the practice window stands, which is
// not under Wayland, the abacus takes the room beside it.
void TForm24::makeRoomOnWall()
{
    if (!wall_)
        return;
    QRect room = ui->PB4->rect();
    if (practice_ && practice_->isVisible() && PlacesItsWindows()) {
        const QRect beside(ui->PB4->mapFromGlobal(practice_->frameGeometry().topLeft()),
                           practice_->frameGeometry().size());
        if (beside.center().x() >= room.center().x())
            room.setRight(std::min(room.right(), beside.left() - 1));
        else
            room.setLeft(std::max(room.left(), beside.right() + 1));
    }
    surface_->setWallRoom(room);
}

// Full screen, the practice window's texts grow with the abacus drawn over
// the whole screen.
void TForm24::placePractice()
{
    if (!practice_)
        return;
    practice_->setWallScale(wall_ ? std::optional(WallPlace(ui->PB4->rect()).scale) : std::nullopt);
}

// The practice window moving, showing or going gives the abacus other room.
// The window system's own word that the window left full screen gives the
// window its size back, where that waits for it.
bool TForm24::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange &&
        event->spontaneous() && takingSizeBack_ &&
        !windowHandle()->windowStates().testFlag(Qt::WindowFullScreen)) {
        takingSizeBack_ = false;
        run([this] { takeFormBack(); });
    }
    if (practice_ && watched == practice_.get())
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: makeRoomOnWall(); break;
        default: break;
        }
    return QWidget::eventFilter(watched, event);
}

// A handler that stops halfway may have changed the state without drawing
// it: the next press then draws the whole scene again.
template <typename Handler> void TForm24::run(Handler &&handler)
{
    if (!ReportErrors(std::forward<Handler>(handler)))
        surface_->markAllStale();
}

// Whatever a handler of the user's or the timer's changed, a screen reader
// is told. Painting changes nothing to tell.
template <typename Handler> void TForm24::handle(Handler &&handler)
{
    run(std::forward<Handler>(handler));
    surface_->announce();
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
    key(Qt::ALT | Qt::Key_P, [this] { surface_->takeKeyboard(); });
    key(Qt::ALT | Qt::Key_Udiaeresis, [this] { handle([this] { PracticeKey(); }); });
    auto *wallKey = new QShortcut(Qt::Key_F11, this);
    wallKey->setContext(Qt::ApplicationShortcut); // from the practice window too
    connect(wallKey, &QShortcut::activated, this, [this] { run([this] { WallKey(); }); });
    leaveWall_ = new QShortcut(Qt::Key_Escape, this);
    leaveWall_->setContext(Qt::ApplicationShortcut); // where the keyboard is after "Zeigen"
    leaveWall_->setEnabled(false);
    connect(leaveWall_, &QShortcut::activated, this, [this] { run([this] { leaveWall(); }); });
    key(Qt::CTRL | Qt::Key_Z, [this] { handle([this] { UndoBeads(); }); });
    for (const QKeySequence redo : {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})
        key(redo, [this] { handle([this] { RedoBeads(); }); });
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

void TForm24::layFieldNumber()
{
    handle([this] { E7C(); });
}

int TForm24::barTopOnScreen() const
{
    return ui->P16->mapToGlobal(QPoint()).y();
}

QRect TForm24::outerGeometry() const
{
    const auto frame = logicalFrame();
    return frame && !wall_ ? geometry().marginsAdded(*frame) : frameGeometry();
}

std::optional<QMargins> TForm24::logicalFrame() const
{
    if (!frame_)
        return std::nullopt;
    return LogicalFrame(*frame_, devicePixelRatioF());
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
        practice_ = std::make_unique<PracticeWindow>(*this, *surface_, *this, PracticeSeed());
        connect(surface_, &AbacusSurface::beadsMoved, practice_.get(), &PracticeWindow::beadsMoved);
        connect(surface_, &AbacusSurface::movesHeld, practice_.get(), &PracticeWindow::movesHeld);
        practice_->winId();
        practice_->windowHandle()->setTransientParent(windowHandle());
        practice_->installEventFilter(this);
        placePractice();
    }
    practice_->show();
    practice_->raise();
    practice_->activateWindow();
}

void TForm24::FormShow()
{
    Timer1.setEnabled(false);
    Column.fill(0);
    R8Click();
}

// The field's number laid anew for the chosen kind.
void TForm24::R8Click()
{
    if (ui->R8->isChecked())
        Kind = akEuropean;
    if (ui->R9->isChecked())
        Kind = akSoroban;
    if (ui->R10->isChecked())
        Kind = akStschoty;
    surface_->applyKind();
    if (practice_)
        practice_->kindApplied();
    E7C();
}

void TForm24::E7C()
{
    surface_->layNumber(NumberFromText(ui->E7->text().toStdString()));
}

void TForm24::PB4MD(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    surface_->press(x, y);
}

void TForm24::PB4KD(QKeyEvent *event)
{
    surface_->key(event);
}

void TForm24::PB4FocusChange()
{
    surface_->focusChanged();
}

// Undo and redo of bead moves, except in the field, whose own undo the keys
// are there.
void TForm24::UndoBeads()
{
    if (!ui->E7->hasFocus())
        surface_->undo();
}

void TForm24::RedoBeads()
{
    if (!ui->E7->hasFocus())
        surface_->redo();
}

void TForm24::PB4Paint(QPainter &painter, const QRegion &area)
{
    surface_->paint(painter, area);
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
    surface_->layNumber(Counter);
}
