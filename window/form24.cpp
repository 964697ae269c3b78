#include "form24.h"
#include "ui_form24.h"

#include "abacus.h"
#include "abacus_accessible.h"
#include "counter.h"
#include "error_report.h"
#include "fonts.h"
#include "geometry.h"
#include "number_text.h"
#include "scene.h"
#include "screen_fit.h"
#include "window_frame.h"

#include <QAccessible>
#include <QIcon>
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
    connectHandlers();
}

TForm24::~TForm24() = default;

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

// Assistive technology hears of a new kind as a new name of the abacus, and
// of a new digit row as a new value; only while it listens.
void TForm24::announce()
{
    if (!QAccessible::isActive())
        return;
    const QString name = AbacusName(*this);
    if (name != announcedName_) {
        announcedName_ = name;
        QAccessibleEvent event(ui->PB4, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    const QString value = AbacusValue();
    if (value != announcedValue_) {
        announcedValue_ = value;
        QAccessibleValueChangeEvent event(ui->PB4, AbacusNumber());
        QAccessible::updateAccessibility(&event);
    }
}

// Keys that reach the field and the animation without the mouse; named in
// their tooltips.
void TForm24::addKeys()
{
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), this), &QShortcut::activated, this,
            [this] {
                ui->E7->setFocus(Qt::ShortcutFocusReason);
                ui->E7->selectAll();
            });
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this), &QShortcut::activated, ui->S1,
            &QToolButton::click);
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

void TForm24::FormShow()
{
    Timer1.setEnabled(false);
    Column.fill(0);
    R8Click();
}

// The field's number laid anew for the chosen kind.
void TForm24::R8Click()
{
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
    E7C();
    redraw();
}

void TForm24::E7C()
{
    const std::int64_t number = NumberFromText(ui->E7->text().toStdString());
    SetNumber(Kind, number);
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
    const bool redrawChangeOnly = stale_.isEmpty() && drawnOffset_ == offset;
    const DigitLabels row = DigitRow(Kind);
    const Rods column = Column, upper = Upper;
    ClickBead(Kind, x, y - offset, frameLeft);
    if (redrawChangeOnly)
        redraw(changedArea(column, upper, row));
    else
        redraw();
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
    DrawAbacus({painter, ui->PB4->size(), windowHeight, area}, {texture_, I4, I3});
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
    redraw();
}
