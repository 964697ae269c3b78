#include "practice_window.h"

#include "announcement.h"
#include "geometry.h"
#include "practice_board.h"
#include "practice_place.h"
#include "practice_texts.h"
#include "user_error.h"
#include "window_frame.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ShowingTimes[] = {2000, 1500, 1000, 700, 500, 300}; // ms
constexpr int FirstDigits = 3;

// The width a line edit needs to show the text whole, in the style's frame
// around the margins a line edit keeps inside it.
int WidthShowing(const QLineEdit &field, const QString &text)
{
    constexpr int InnerMargin = 2; // each side, as a line edit keeps it
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QMargins margins = field.textMargins();
    const QSize contents(field.fontMetrics().horizontalAdvance(text) + 2 * InnerMargin +
                             margins.left() + margins.right(),
                         field.fontMetrics().height());
    return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field).width();
}

} // namespace

std::uint64_t PracticeSeed()
{
    bool given = false;
    const std::uint64_t seed = qEnvironmentVariable("ABAKUS_PRACTICE_SEED").toULongLong(&given);
    return given ? seed : PracticeNumbers::RandomSeed();
}

PracticeWindow::PracticeWindow(QWidget &boardWindow, PracticeBoard &board, PracticeForm &form,
                               std::uint64_t seed)
    : QWidget(nullptr, Qt::Tool), boardWindow_(boardWindow), board_(board), form_(form),
      numbers_(seed), sums_(seed), guide_(board)
{
    setObjectName(QStringLiteral("Practice"));
    setWindowTitle(QStringLiteral("Abakus – Üben"));
    flash_.setObjectName(QStringLiteral("Blitz"));
    flash_.setTimerType(Qt::PreciseTimer); // as the animation's
    flash_.setSingleShot(true);
    build();
    connectHandlers();
    kindApplied();
    showIdle();
    next_->setFocus(); // Enter or Space starts a round
}

PracticeWindow::~PracticeWindow() = default;

void PracticeWindow::build()
{
    auto *choice = new QGroupBox(QStringLiteral("Übung"));
    choices_ = new QBoxLayout(QBoxLayout::LeftToRight, choice);
    // One group by their parent, as the keyboard knows it: Tab reaches the
    // one checked, the arrow keys choose another.
    read_ = new QRadioButton(QStringLiteral("Ablesen"));
    flashRead_ = new QRadioButton(QStringLiteral("Blitzblick"));
    set_ = new QRadioButton(QStringLiteral("Einstellen"));
    sum_ = new QRadioButton(QStringLiteral("Rechnen"));
    for (QRadioButton *button : {read_, flashRead_, set_, sum_})
        choices_->addWidget(button);
    read_->setChecked(true);

    digits_ = new QSpinBox;
    digits_->setObjectName(QStringLiteral("Stellen"));
    digits_->setAccessibleName(QStringLiteral("Stellen"));
    digits_->setMinimum(1);
    digits_->setValue(FirstDigits);
    showing_ = new QComboBox;
    showing_->setObjectName(QStringLiteral("Zeigezeit"));
    showing_->setAccessibleName(QStringLiteral("Zeigezeit"));
    for (const int milliseconds : ShowingTimes)
        showing_->addItem(QStringLiteral("%1 ms").arg(milliseconds), milliseconds);
    digitsShown_ = new QCheckBox(QStringLiteral("Ziffern zeigen"));
    digitsShown_->setChecked(true);
    const auto choices = [](const char *name, std::initializer_list<const char *> items) {
        auto *box = new QComboBox;
        box->setObjectName(QString::fromUtf8(name));
        box->setAccessibleName(QString::fromUtf8(name));
        for (const char *item : items)
            box->addItem(QString::fromUtf8(item));
        return box;
    };
    // In the order of the model's choices.
    operations_ = choices("Rechenart", {"Plus", "Minus", "Plus und Minus"});
    crossing_ = choices("Zehnerübergang", {"gemischt", "ohne", "mit"});
    order_ = choices("Reihenfolge", {"Einer zuerst", "Höchste Stelle zuerst"});
    ownTaskField_ = new QLineEdit;
    ownTaskField_->setObjectName(QStringLiteral("Eigene Aufgabe"));
    ownTaskField_->setAccessibleName(QStringLiteral("Eigene Aufgabe"));
    ownTaskField_->setPlaceholderText(QStringLiteral("zum Beispiel 347 + 85"));
    // The example is read in full: a narrow window puts the field under its
    // label rather than cut it.
    ownTaskField_->setMinimumWidth(WidthShowing(*ownTaskField_, ownTaskField_->placeholderText()));
    settings_ = new QFormLayout;
    settings_->addRow(QStringLiteral("&Stellen:"), digits_);
    settings_->addRow(QStringLiteral("Zei&gezeit:"), showing_);
    settings_->addRow(QStringLiteral("Rechen&art:"), operations_);
    settings_->addRow(QStringLiteral("&Zehnerübergang:"), crossing_);
    settings_->addRow(QStringLiteral("&Reihenfolge:"), order_);
    settings_->addRow(QStringLiteral("Eigene A&ufgabe:"), ownTaskField_);
    settings_->addRow(digitsShown_);

    task_ = new QLabel;
    task_->setObjectName(QStringLiteral("Aufgabe"));
    step_ = new QLabel; // a screen reader reads its sentence as its name
    step_->setObjectName(QStringLiteral("Schritt"));
    answer_ = new QLineEdit;
    answer_->setObjectName(QStringLiteral("Antwort"));
    answer_->setAccessibleName(QStringLiteral("Antwort"));
    answer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), answer_));
    auto *answerLabel = new QLabel(QStringLiteral("Ant&wort:"));
    answerLabel->setBuddy(answer_);
    check_ = new QPushButton(QStringLiteral("Prüfen"));
    show_ = new QPushButton(QStringLiteral("Zeigen"));
    show_->setObjectName(QStringLiteral("Zeigen"));
    next_ = new QPushButton(QStringLiteral("Nächste Aufgabe"));
    endRound_ = new QPushButton(QStringLiteral("Runde beenden"));
    endRound_->setObjectName(QStringLiteral("Runde beenden"));
    feedback_ = new QLabel;
    feedback_->setObjectName(QStringLiteral("Rückmeldung"));
    movesText_ = new QLabel;
    movesText_->setObjectName(QStringLiteral("Züge"));
    score_ = new QLabel;
    score_->setObjectName(QStringLiteral("Stand"));
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("Hinweis"));
    for (QLabel *label : {task_, step_, feedback_, movesText_, score_, note_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
    }

    answerRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    answerRow_->addWidget(answerLabel);
    answerRow_->addWidget(answer_, 1);
    buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttons_->addWidget(check_);
    buttons_->addWidget(show_);
    buttons_->addWidget(next_);
    buttons_->addWidget(endRound_);
    auto *all = new QVBoxLayout(this);
    all->setSizeConstraint(QLayout::SetNoConstraint); // see keepRoomForContents
    all->addWidget(choice);
    all->addLayout(settings_);
    all->addWidget(task_);
    all->addWidget(step_);
    all->addLayout(answerRow_);
    all->addLayout(buttons_);
    all->addWidget(feedback_);
    all->addWidget(movesText_);
    all->addWidget(score_);
    all->addWidget(note_);
    announcement_ = new Announcement(this);
}

void PracticeWindow::connectHandlers()
{
    for (QRadioButton *button : {read_, flashRead_, set_, sum_})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                SettingsChange();
        });
    connect(digits_, &QSpinBox::valueChanged, this, &PracticeWindow::SettingsChange);
    for (QComboBox *box : {operations_, crossing_, order_})
        connect(box, &QComboBox::currentIndexChanged, this, &PracticeWindow::SettingsChange);
    connect(order_, &QComboBox::activated, this, [this] { orderChosen_ = true; });
    connect(ownTaskField_, &QLineEdit::returnPressed, this, &PracticeWindow::OwnTaskEnter);
    connect(show_, &QPushButton::clicked, this, &PracticeWindow::ShowClick);
    connect(&guide_, &StepGuide::changed, this, &PracticeWindow::StepChange);
    connect(&guide_, &StepGuide::finished, this, [this] { SumDone(); });
    connect(digitsShown_, &QCheckBox::toggled, this, &PracticeWindow::DigitsShownClick);
    connect(next_, &QPushButton::clicked, this, &PracticeWindow::NextClick);
    connect(endRound_, &QPushButton::clicked, this, &PracticeWindow::EndRoundClick);
    connect(check_, &QPushButton::clicked, this, &PracticeWindow::CheckClick);
    connect(answer_, &QLineEdit::returnPressed, this, &PracticeWindow::CheckClick);
    connect(&flash_, &QTimer::timeout, this, &PracticeWindow::FlashTimeout);
    const auto key = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    key(Qt::ALT | Qt::Key_Udiaeresis, [this] { hide(); });
    // During a sum, on the step's first rod, where the pupil works next.
    key(Qt::ALT | Qt::Key_P, [this] { board_.takeKeyboard(sumOpen() ? guide_.firstRod() : 0); });
    for (QPushButton *button : {check_, show_, next_, endRound_})
        button->installEventFilter(this);
}

// Enter presses the button that has the keyboard, as in any dialog; Qt's
// buttons take only Space outside dialogs.
bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && button->isEnabled() && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Exercise PracticeWindow::exercise() const
{
    return flashRead_->isChecked() ? Exercise::Flash
           : set_->isChecked()     ? Exercise::Set
           : sum_->isChecked()     ? Exercise::Arithmetic
                                   : Exercise::Read;
}

PlaceOrder PracticeWindow::order() const
{
    return order_->currentIndex() == 1 ? PlaceOrder::HighestFirst : PlaceOrder::UnitsFirst;
}

int PracticeWindow::showingMilliseconds() const
{
    return showing_->currentData().toInt();
}

bool PracticeWindow::taskOpen() const
{
    return (round_ && !round_->checked()) || (ownTask_ && guide_.open());
}

bool PracticeWindow::readingTaskOpen() const
{
    return round_ && !round_->checked() &&
           (round_->exercise() == Exercise::Read || round_->exercise() == Exercise::Flash);
}

bool PracticeWindow::sumOpen() const
{
    return taskOpen() && guide_.open();
}

// Each kind is taught in its own order, where the user chose none: the
// soroban from the highest place, the others from the units.
void PracticeWindow::kindApplied()
{
    digits_->setMaximum(DigitsOn(board_.kind()));
    answer_->setMaxLength(DigitsOn(board_.kind()));
    if (!orderChosen_)
        order_->setCurrentIndex(board_.kind() == akSoroban ? 1 : 0);
}

// A move of the pupil's counts while the rods are being set; once a task
// is checked, a move leaves the marks behind.
void PracticeWindow::beadsMoved(MoveKind kind)
{
    if (sumOpen())
        guide_.follow();
    else if (taskOpen() && round_->exercise() == Exercise::Set)
        moves_.count(kind);
    else if (round_ && round_->checked())
        board_.markWrong({});
}

// Once while a step is shown, the pupil learns why the beads do not move.
void PracticeWindow::movesHeld()
{
    if (!guide_.showing() || waitTold_)
        return;
    waitTold_ = true;
    feedback_->setText(QStringLiteral("Warte, bis „Zeigen“ fertig ist."));
    announcement_->say(feedback_->text());
}

// The window manager's frame around this window: as told, or as it has it
// on screen, or until then the one around the board's window, which the
// same manager draws, unless that is full screen and has none. The window
// stands on the board's screen, whatever screen it stood on before.
QMargins PracticeWindow::frame() const
{
    if (frame_)
        return LogicalFrame(*frame_, boardWindow_.screen()->devicePixelRatio());
    const auto around = [](const QWidget &window) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    if (isVisible() || boardWindow_.isFullScreen())
        return around(*this);
    return around(boardWindow_);
}

// One control beside another, or, narrow, one under another, the window
// `width` wide; narrow, each setting's label stands beside its field where
// the width has room for all of them so, else above it.
void PracticeWindow::layOut(bool narrow, int width)
{
    const auto direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout *row : {choices_, answerRow_, buttons_})
        row->setDirection(direction);
    settings_->setRowWrapPolicy(QFormLayout::DontWrapRows);
    settings_->invalidate();
    const QMargins margins = layout()->contentsMargins();
    const bool beside =
        !narrow || settings_->minimumSize().width() <= width - margins.left() - margins.right();
    settings_->setRowWrapPolicy(beside ? QFormLayout::DontWrapRows : QFormLayout::WrapAllRows);
    // The group's size is cached by the layout it sits in until told anew.
    choices_->parentWidget()->updateGeometry();
    layout()->activate();
}

// The height the window needs at a width: the wrapped texts' lines too.
int PracticeWindow::heightFor(int width) const
{
    QLayout *all = layout();
    return all->hasHeightForWidth() ? all->totalHeightForWidth(width)
                                    : all->totalSizeHint().height();
}

// Beside the board's window, its abacus never covered where the screen has
// room for that (see PlacePractice).
void PracticeWindow::placeBesideBoard()
{
    watchFrame();
    const QRect board = form_.outerGeometry();
    const QRect free = boardWindow_.screen()->availableGeometry();
    const PracticePlace place = PlacePractice(
        {board, board_.abacusRightOnScreen() - board.left(), form_.barTopOnScreen() - board.top()},
        free, needs());
    if (place.board != board.topLeft())
        boardWindow_.move(place.board);
    standBeside({place.practice.marginsRemoved(frame()), place.narrow});
}

// The room the window needs, frame included, laid out wide and narrow.
PracticeNeeds PracticeWindow::needs()
{
    const QMargins around = frame();
    const int aroundWidth = around.left() + around.right();
    const int aroundHeight = around.top() + around.bottom();
    layOut(true, 0);
    const int narrowWidth = layout()->totalMinimumSize().width() + aroundWidth;
    layOut(false, 0);
    const int wideWidth = layout()->totalSizeHint().width();
    const QSize wide(wideWidth + aroundWidth, heightFor(wideWidth) + aroundHeight);
    const auto narrowHeight = [this, aroundWidth, aroundHeight](int outerWidth) {
        layOut(true, outerWidth - aroundWidth);
        return heightFor(outerWidth - aroundWidth) + aroundHeight;
    };
    return {wide, narrowWidth, narrowHeight};
}

void PracticeWindow::standBeside(const Beside &beside)
{
    layOut(beside.narrow, beside.geometry.width());
    narrow_ = beside.narrow;
    setFixedWidth(beside.geometry.width());
    setMinimumHeight(0); // the room kept for other contents before
    putAt(beside.geometry);
    keepRoomForContents();
}

// Back from full screen, the window stands where it stood before, as the
// board's window does: placed anew, it would be placed by the board's
// window before the window manager has framed it again.
void PracticeWindow::setWallScale(std::optional<qreal> scale)
{
    const bool entering = !wallScale_ && scale, leaving = wallScale_ && !scale;
    if (entering)
        besideBefore_ = isVisible() ? std::optional(Beside{geometry(), narrow_}) : std::nullopt;
    wallScale_ = scale;
    growTexts(scale.value_or(1));
    if (leaving && besideBefore_)
        standBeside(*besideBefore_);
    else
        place();
}

void PracticeWindow::place()
{
    if (wallScale_)
        placeOnWall(*wallScale_);
    else
        placeBesideBoard();
}

// The texts a class reads from afar, at the window's font grown by the scale.
void PracticeWindow::growTexts(qreal scale)
{
    QFont grown = font();
    if (grown.pixelSize() > 0)
        grown.setPixelSize(qRound(grown.pixelSize() * scale));
    else
        grown.setPointSizeF(grown.pointSizeF() * scale);
    for (QLabel *text : {task_, step_, feedback_})
        text->setFont(grown);
}

// At the screen's right edge, in the room the abacus drawn at the scale
// leaves (see PlaceOnWall). The board's window then lays its
// abacus out in the room left of it.
void PracticeWindow::placeOnWall(qreal scale)
{
    watchFrame();
    const QRect screen = boardWindow_.screen()->geometry();
    const int abacusWidth = static_cast<int>(std::ceil(Geometry::SurfaceWidth * scale));
    const PracticePlace place =
        PlaceOnWall(screen, abacusWidth, form_.barTopOnScreen() - screen.top(), needs());
    const QRect inner = place.practice.marginsRemoved(frame());
    layOut(place.narrow, inner.width());
    narrow_ = place.narrow;
    setFixedWidth(inner.width());
    setMinimumHeight(0);
    putAt(inner);
    keepRoomForContents();
}

// The frame is asked for before the window is mapped, and the window placed
// again with it as soon as it is told, until it shows with its frame.
void PracticeWindow::watchFrame()
{
    if (frameWatch_)
        return;
    frameWatch_ = new WindowFrameWatch(*this);
    connect(frameWatch_, &WindowFrameWatch::told, this, [this](const QMargins &told) {
        if (frame_ == told)
            return;
        frame_ = told;
        place();
    });
    frameWatch_->ask();
}

// The window takes the height its controls and texts need at its width,
// the lines of wrapped texts too, which Qt's own constraint leaves out: no
// control is ever squeezed below its size.
void PracticeWindow::keepRoomForContents()
{
    const int needed = std::max(heightFor(width()), layout()->totalMinimumSize().height());
    setMinimumHeight(needed);
    if (height() < needed)
        resize(width(), needed);
}

bool PracticeWindow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        keepRoomForContents();
    if (event->type() == QEvent::Move)
        holdPlace();
    return done;
}

void PracticeWindow::putAt(const QRect &inner)
{
    placed_ = inner;
    placedAt_.start();
    corrections_ = 0;
    setGeometry(inner);
}

// A window manager that maps the window may still move it to a place of
// its own choosing after it has taken the one asked for (openbox does so
// now and then): for a moment after the window is placed, too short for a
// user's drag, it is put back.
void PracticeWindow::holdPlace()
{
    constexpr int SettleMilliseconds = 1500, MostCorrections = 5;
    if (!placed_ || placedAt_.hasExpired(SettleMilliseconds) || corrections_ >= MostCorrections ||
        geometry().topLeft() == placed_->topLeft())
        return;
    ++corrections_;
    QTimer::singleShot(0, this, [this] {
        if (placed_ && !placedAt_.hasExpired(SettleMilliseconds))
            setGeometry(*placed_);
    });
}

// Hidden, the window keeps its round: opening it again goes on where the
// pupil was. The digit row comes back, but for a number still to be read.
void PracticeWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    flash_.stop();
    guide_.stopShowing();
    if (!readingTaskOpen())
        board_.showDigitRow(true);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    board_.showDigitRow(digitRowWanted());
}

// Hidden during a task, shown once it is checked, else as the box says; a
// sum is worked with the digits as the box says.
bool PracticeWindow::digitRowWanted() const
{
    if (sumOpen())
        return digitsShown_->isChecked();
    if (taskOpen())
        return false;
    // The checked number, read or set, is shown; a sum's rods as the box says.
    return round_ && round_->exercise() != Exercise::Arithmetic ? true : digitsShown_->isChecked();
}

// A round runs on with the exercise and digits it began with; the choice
// made meanwhile holds for the next round.
void PracticeWindow::SettingsChange()
{
    const bool sums = round_ && round_->exercise() == Exercise::Arithmetic;
    const bool later =
        round_ && (exercise() != round_->exercise() || digits_->value() != round_->digits() ||
                   (sums && (Operations(operations_->currentIndex()) != roundOperations_ ||
                             TenCrossing(crossing_->currentIndex()) != roundCrossing_ ||
                             order() != roundOrder_)));
    const bool nextSum = !round_ && ownTask_ && guide_.open() && order() != ownOrder_;
    note_->setText(later     ? QStringLiteral("Die neue Wahl gilt ab der nächsten Runde.")
                   : nextSum ? QStringLiteral("Die neue Reihenfolge gilt ab der nächsten Aufgabe.")
                             : QString());
}

void PracticeWindow::DigitsShownClick()
{
    if (!readingTaskOpen())
        board_.showDigitRow(digitRowWanted());
}

// The next task, or the first of a new round where none runs. After the
// last task the pupil moves on to the end of the round first.
// A sum not done yet is skipped: it counts as not solved.
void PracticeWindow::NextClick()
{
    if (ownTask_) {
        endOwnTask();
        return;
    }
    if (taskOpen() && round_->exercise() == Exercise::Arithmetic) {
        guide_.end();
        round_->check(false);
        if (round_->over()) { // the last sum skipped: the round ends with its score
            endRound();
            return;
        }
    }
    if (round_ && round_->over()) {
        finishRound();
        return;
    }
    if (round_) {
        if (!round_->next())
            return;
    } else {
        if (exercise() == Exercise::Arithmetic) {
            if (!startSums())
                return;
        } else {
            round_.emplace(exercise(), digits_->value(), numbers_);
        }
        form_.lockControls(true);
        ownTaskField_->setEnabled(false);
        endRound_->setEnabled(true);
        taken_.start();
    }
    SettingsChange();
    openTask();
}

// The round ends with the score so far, after no question.
void PracticeWindow::EndRoundClick()
{
    if (round_)
        endRound();
}

// The round's ten sums, drawn at once with the settings it begins with;
// where these allow none, the window says so and no round begins.
bool PracticeWindow::startSums()
{
    roundOperations_ = Operations(operations_->currentIndex());
    roundCrossing_ = TenCrossing(crossing_->currentIndex());
    roundOrder_ = order();
    const int digits = digits_->value();
    if (!TasksPossible(roundOperations_, roundCrossing_, digits)) {
        feedback_->setText(
            QStringLiteral("Mit diesen Einstellungen gibt es keine Aufgabe: "
                           "Minus mit Zehnerübergang braucht mindestens 2 Stellen."));
        next_->setAccessibleDescription(feedback_->text());
        return false;
    }
    roundSums_.clear();
    std::vector<std::int64_t> firsts;
    for (int task = 0; task < TasksInRound; ++task) {
        const auto sum = sums_.next(board_.kind(), roundOperations_, roundCrossing_, digits);
        if (!sum)
            return false;
        roundSums_.push_back(*sum);
        firsts.push_back(sum->first);
    }
    round_.emplace(Exercise::Arithmetic, digits, std::move(firsts));
    return true;
}

// The keyboard goes straight to where the pupil works, which carries the
// task for a screen reader to speak.
void PracticeWindow::openTask()
{
    const std::int64_t number = round_->number();
    const bool reading = readingTaskOpen();
    board_.setReadingTask(reading);
    board_.markWrong({});
    if (round_->exercise() != Exercise::Arithmetic) // a sum's row follows its first number
        board_.showDigitRow(false);
    feedback_->clear();
    movesText_->clear();
    answer_->clear();
    const QString of = QStringLiteral("Aufgabe %1 von %2: ").arg(round_->task()).arg(TasksInRound);
    QString spoken;
    switch (round_->exercise()) {
    case Exercise::Arithmetic:
        openSum(roundSums_[round_->task() - 1], of);
        showScore();
        return;
    case Exercise::Read:
        board_.showNumber(number);
        task_->setText(of + QStringLiteral("Lies die Zahl auf dem Abakus ab."));
        break;
    case Exercise::Flash:
        board_.showNumber(number);
        flash_.start(showingMilliseconds());
        task_->setText(of + QStringLiteral("Merke dir die Perlen und schreibe die Zahl auf."));
        break;
    case Exercise::Set:
        board_.showNumber(0);
        start_ = AbacusRods::now();
        moves_ = {};
        task_->setText(of + QStringLiteral("Stelle %1\u00A0ein.").arg(GroupedNumber(number)));
        spoken = of + QStringLiteral("Stelle %1 ein.").arg(number);
        break;
    }
    QWidget *work = reading ? static_cast<QWidget *>(answer_) : check_;
    work->setAccessibleDescription(spoken.isEmpty() ? task_->text() : spoken);
    work->setEnabled(true);
    check_->setEnabled(true);
    work->setFocus();
    next_->setEnabled(false);
    showScore();
}

// The first number stands on the rods, the first step marked; the pupil
// works on the beads, "Zeigen" at hand, and may skip the sum.
void PracticeWindow::openSum(const ArithmeticTask &task, const QString &of)
{
    board_.setReadingTask(false);
    ownOrder_ = order();
    stepTold_.clear(); // the task's first step comes with the task, not said apart
    guide_.begin(task, ownTask_ ? ownOrder_ : roundOrder_);
    board_.showDigitRow(digitRowWanted());
    task_->setText(of + guide_.taskText());
    sumSpoken_ = of + guide_.taskText(false);
    StepChange();
    check_->setAccessibleDescription(sumSpoken_ + QLatin1Char(' ') + guide_.stepLine());
    check_->setEnabled(true);
    check_->setFocus();
    next_->setEnabled(true);
    next_->setAccessibleDescription({});
}

// The step's sentence stands in its label; the feedback tells of rods
// outside the step while there are any. A screen reader hears each new
// step, and each rod that went outside it, where the pupil is; the first
// step comes with the task, where the keyboard goes.
void PracticeWindow::StepChange()
{
    const QString line = guide_.stepLine();
    step_->setText(line);
    // Enabled while it works, so that the keyboard stays on it; a click then
    // does nothing.
    show_->setEnabled(guide_.open());
    const QString outside = guide_.outsideLine();
    if (!outside.isEmpty()) {
        if (!outsideTold_ || feedback_->text() != outside)
            announcement_->say(outside);
        feedback_->setText(outside);
        outsideTold_ = true;
    } else if (outsideTold_ || line != stepTold_) {
        feedback_->clear();
        outsideTold_ = false;
    }
    if (!stepTold_.isEmpty() && !line.isEmpty() && line != stepTold_)
        announcement_->say(line);
    if (line != stepTold_ && !line.isEmpty()) // heard as the keyboard comes back to "Prüfen"
        check_->setAccessibleDescription(sumSpoken_ + QLatin1Char(' ') + line);
    stepTold_ = line;
}

// A teacher's own sum, outside any round; a text that is no such sum is
// answered in the feedback, and nothing else changes.
void PracticeWindow::OwnTaskEnter()
{
    if (round_ || taskOpen())
        return;
    ArithmeticTask task;
    try {
        task = ParseTask(ownTaskField_->text().toStdString(), board_.kind());
    } catch (const UserError &error) {
        feedback_->setText(QString::fromStdString(error.message()));
        ownTaskField_->setAccessibleDescription(feedback_->text());
        announcement_->say(feedback_->text());
        return;
    }
    if (ownTask_) // the last one done: the next follows at once
        guide_.end();
    ownTaskField_->setAccessibleDescription({});
    ownTask_ = true;
    form_.lockControls(true);
    ownTaskField_->setEnabled(false);
    feedback_->clear();
    movesText_->clear();
    score_->clear();
    board_.markWrong({});
    openSum(task, QStringLiteral("Eigene Aufgabe: "));
    if (!guide_.open())
        SumDone(task.second == 0 ? QStringLiteral("Mit 0 ändert sich nichts.") : QString());
}

void PracticeWindow::endOwnTask()
{
    ownTask_ = false;
    guide_.end();
    giveBoardBack();
    showIdle();
}

void PracticeWindow::ShowClick()
{
    waitTold_ = false;
    guide_.showStep();
    StepChange();
}

// The sum ends by itself when its last step is done, always right; it
// counts in the round where "Zeigen" did none of its steps. The digit row
// stays as the teacher's box says. After a teacher's own sum the field
// takes the next one at once.
void PracticeWindow::SumDone(const QString &why)
{
    const bool helped = guide_.helped();
    if (round_)
        round_->check(!helped);
    board_.showDigitRow(digitRowWanted());
    step_->clear();
    show_->setEnabled(false);
    check_->setEnabled(false);
    ownTaskField_->setEnabled(ownTask_);
    feedback_->setText(why.isEmpty() ? QStringLiteral("Richtig!")
                                     : why + QStringLiteral(" Richtig!"));
    outsideTold_ = false;
    movesText_->setText(helped ? QStringLiteral("Mit Hilfe von „Zeigen“.") : QString());
    showScore();
    moveOn(movesText_->text().isEmpty()
               ? feedback_->text()
               : feedback_->text() + QLatin1Char(' ') + movesText_->text());
}

void PracticeWindow::FlashTimeout()
{
    if (taskOpen())
        board_.showNumber(0);
}

void PracticeWindow::CheckClick()
{
    if (sumOpen()) {
        feedback_->setText(guide_.checkStep());
        outsideTold_ = false;
        check_->setAccessibleDescription(feedback_->text());
        announcement_->say(feedback_->text());
        return;
    }
    if (!taskOpen())
        return;
    if (round_->exercise() == Exercise::Set)
        checkRods();
    else
        checkAnswer();
}

// The task's number stands on the rods again, the digit row with it; the
// rods whose digit the answer got wrong are marked.
void PracticeWindow::checkAnswer()
{
    const std::string answer = answer_->text().toStdString();
    if (answer.empty()) {
        feedback_->setText(QStringLiteral("Bitte gib eine Zahl ein."));
        return;
    }
    flash_.stop();
    const std::int64_t number = round_->number();
    const bool right = AnswerIsRight(number, answer);
    board_.showNumber(number);
    board_.markWrong(right ? RodFlags{} : WrongDigits(board_.kind(), number, answer));
    board_.setReadingTask(false);
    tell(right);
}

// Presses and bead keys are measured against the fewest presses; digits
// laid whole are counted apart, beyond any comparison.
void PracticeWindow::checkRods()
{
    const std::int64_t number = round_->number();
    const RodFlags wrong = WrongRods(board_.kind(), number, AbacusRods::now());
    const bool right = wrong == RodFlags{};
    board_.markWrong(wrong);
    const QString moves = Counted(moves_.beadMoves, "Zug", "Züge");
    if (moves_.digitsLaid > 0) {
        tell(right, QStringLiteral("Du hast %1 mit den Perlen gemacht und %2 direkt gelegt.")
                        .arg(moves, Counted(moves_.digitsLaid, "Ziffer", "Ziffern")));
        return;
    }
    const auto fewest = FewestPresses(board_.kind(), start_, number);
    tell(right, QStringLiteral("Du hast %1 gebraucht; mit Klicks auf die Perlen ginge es in %2.")
                    .arg(moves, fewest ? QString::number(*fewest) : QStringLiteral("–")));
}

// The feedback is read out: the keyboard moves on to the next task's button,
// which carries it as its description. The task's number, the digit row and
// the marks stand until the pupil moves on, after the last task too.
void PracticeWindow::tell(bool right, const QString &more)
{
    round_->check(right);
    board_.showDigitRow(true);
    const QString said = right ? QStringLiteral("Richtig!") : QStringLiteral("Nicht ganz.");
    feedback_->setText(said);
    movesText_->setText(more);
    showScore();
    check_->setEnabled(false);
    answer_->setEnabled(false);
    moveOn(more.isEmpty() ? said : said + QLatin1Char(' ') + more);
}

// The keyboard goes to "Nächste Aufgabe", from the abacus too, and a
// screen reader hears what was told, the score after the last task.
void PracticeWindow::moveOn(const QString &told)
{
    const bool last = round_ && round_->over();
    next_->setAccessibleDescription(last ? told + QLatin1Char(' ') + score_->text() : told);
    next_->setEnabled(true);
    activateWindow();
    next_->setFocus();
}

// A sum is always solved in the end; what counts is solving it alone.
QString PracticeWindow::rightWord() const
{
    return round_->exercise() == Exercise::Arithmetic ? QStringLiteral("ohne Hilfe")
                                                      : QStringLiteral("richtig");
}

void PracticeWindow::showScore()
{
    if (!round_) {
        score_->clear();
        return;
    }
    const QString right = rightWord();
    if (round_->over()) {
        score_->setText(finalScore());
        return;
    }
    score_->setText(QStringLiteral("Aufgabe %1 von %2, bisher %3 %4")
                        .arg(round_->task())
                        .arg(TasksInRound)
                        .arg(round_->right())
                        .arg(right));
}

// The round over, the board is the field's again; the score stays.
void PracticeWindow::finishRound()
{
    guide_.end();
    round_.reset();
    giveBoardBack();
    showIdle();
}

// Ended before its last task was checked, the round keeps the score of the
// tasks done, and a screen reader hears it where the keyboard is: on
// "Nächste Aufgabe" said at once; from "Runde beenden", which is done with,
// the keyboard goes on to "Nächste Aufgabe", which carries the score. (A
// screen reader may drop a notification that comes with a move of the
// keyboard.)
void PracticeWindow::endRound()
{
    const bool fromEndButton = endRound_->hasFocus();
    score_->setText(finalScore());
    finishRound();
    next_->setAccessibleDescription(score_->text());
    if (fromEndButton)
        next_->setFocus();
    else
        announcement_->say(score_->text());
}

// "8 von 10 ohne Hilfe, in 2 Minuten und 5 Sekunden"; of a round ended
// early, of the tasks done.
QString PracticeWindow::finalScore() const
{
    const QString right = rightWord();
    const int done = round_->checked() ? round_->task() : round_->task() - 1;
    if (done == 0)
        return QStringLiteral("Runde beendet, bevor eine Aufgabe fertig war.");
    return QStringLiteral("%1 von %2 %3, in %4")
        .arg(round_->right())
        .arg(done)
        .arg(right, Duration(taken_.elapsed()));
}

void PracticeWindow::giveBoardBack()
{
    board_.setReadingTask(false);
    form_.lockControls(false);
    board_.markWrong({});
    board_.showDigitRow(digitsShown_->isChecked());
    form_.layFieldNumber();
}

// No round runs: "Nächste Aufgabe" begins one.
void PracticeWindow::showIdle()
{
    flash_.stop();
    task_->setText(
        QStringLiteral("„Nächste Aufgabe“ beginnt eine Runde von %1 Aufgaben.").arg(TasksInRound));
    answer_->clear();
    answer_->setEnabled(false);
    ownTaskField_->setEnabled(true);
    step_->clear();
    show_->setEnabled(false);
    next_->setEnabled(true);
    endRound_->setEnabled(false);
    check_->setEnabled(false);
    feedback_->clear();
    movesText_->clear();
    note_->clear();
    SettingsChange();
}
