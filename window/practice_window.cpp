#include "practice_window.h"

#include "practice_board.h"
#include "practice_place.h"
#include "practice_texts.h"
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
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int ShowingTimes[] = {2000, 1500, 1000, 700, 500, 300}; // ms
constexpr int FirstDigits = 3;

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
      numbers_(seed)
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
    for (QRadioButton *button : {read_, flashRead_, set_})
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
    settings_ = new QFormLayout;
    settings_->addRow(QStringLiteral("&Stellen:"), digits_);
    settings_->addRow(QStringLiteral("Zei&gezeit:"), showing_);
    settings_->addRow(digitsShown_);

    task_ = new QLabel;
    task_->setObjectName(QStringLiteral("Aufgabe"));
    answer_ = new QLineEdit;
    answer_->setObjectName(QStringLiteral("Antwort"));
    answer_->setAccessibleName(QStringLiteral("Antwort"));
    answer_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), answer_));
    auto *answerLabel = new QLabel(QStringLiteral("Ant&wort:"));
    answerLabel->setBuddy(answer_);
    check_ = new QPushButton(QStringLiteral("Prüfen"));
    next_ = new QPushButton(QStringLiteral("Nächste Aufgabe"));
    feedback_ = new QLabel;
    feedback_->setObjectName(QStringLiteral("Rückmeldung"));
    movesText_ = new QLabel;
    movesText_->setObjectName(QStringLiteral("Züge"));
    score_ = new QLabel;
    score_->setObjectName(QStringLiteral("Stand"));
    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("Hinweis"));
    for (QLabel *label : {task_, feedback_, movesText_, score_, note_}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);
    }

    answerRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    answerRow_->addWidget(answerLabel);
    answerRow_->addWidget(answer_, 1);
    buttons_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttons_->addWidget(check_);
    buttons_->addWidget(next_);
    auto *all = new QVBoxLayout(this);
    all->setSizeConstraint(QLayout::SetNoConstraint); // see keepRoomForContents
    all->addWidget(choice);
    all->addLayout(settings_);
    all->addWidget(task_);
    all->addLayout(answerRow_);
    all->addLayout(buttons_);
    all->addWidget(feedback_);
    all->addWidget(movesText_);
    all->addWidget(score_);
    all->addWidget(note_);
}

void PracticeWindow::connectHandlers()
{
    for (QRadioButton *button : {read_, flashRead_, set_})
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                SettingsChange();
        });
    connect(digits_, &QSpinBox::valueChanged, this, &PracticeWindow::SettingsChange);
    connect(digitsShown_, &QCheckBox::toggled, this, &PracticeWindow::DigitsShownClick);
    connect(next_, &QPushButton::clicked, this, &PracticeWindow::NextClick);
    connect(check_, &QPushButton::clicked, this, &PracticeWindow::CheckClick);
    connect(answer_, &QLineEdit::returnPressed, this, &PracticeWindow::CheckClick);
    connect(&flash_, &QTimer::timeout, this, &PracticeWindow::FlashTimeout);
    const auto key = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    key(Qt::ALT | Qt::Key_Udiaeresis, [this] { hide(); });
    key(Qt::ALT | Qt::Key_P, [this] { board_.takeKeyboard(); });
    for (QPushButton *button : {check_, next_})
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
                                   : Exercise::Read;
}

int PracticeWindow::showingMilliseconds() const
{
    return showing_->currentData().toInt();
}

bool PracticeWindow::taskOpen() const
{
    return round_ && !round_->checked();
}

bool PracticeWindow::readingTaskOpen() const
{
    return taskOpen() && round_->exercise() != Exercise::Set;
}

void PracticeWindow::kindApplied()
{
    digits_->setMaximum(DigitsOn(board_.kind()));
    answer_->setMaxLength(DigitsOn(board_.kind()));
}

// A move of the pupil's counts while the rods are being set; once a task
// is checked, a move leaves the marks behind.
void PracticeWindow::beadsMoved(MoveKind kind)
{
    if (taskOpen() && round_->exercise() == Exercise::Set)
        moves_.count(kind);
    else if (round_ && round_->checked())
        board_.markWrong({});
}

// The window manager's frame around this window: as told, or until then
// the one around the board's window, which the same manager draws.
QMargins PracticeWindow::frame() const
{
    if (frame_)
        return *frame_;
    const QRect outer = boardWindow_.frameGeometry(), inner = boardWindow_.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// One control beside another, or, narrow, one under another.
void PracticeWindow::layOut(bool narrow)
{
    const auto direction = narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout *row : {choices_, answerRow_, buttons_})
        row->setDirection(direction);
    settings_->setRowWrapPolicy(narrow ? QFormLayout::WrapAllRows : QFormLayout::DontWrapRows);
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

// Beside the board's window, its abacus never covered (see PlacePractice).
void PracticeWindow::placeBesideBoard()
{
    watchFrame();
    const QMargins around = frame();
    const QRect board = boardWindow_.frameGeometry();
    const QRect free = boardWindow_.screen()->availableGeometry();
    layOut(false);
    const int wideWidth = layout()->totalSizeHint().width();
    const QSize wide = QSize(wideWidth, heightFor(wideWidth)).grownBy(around);
    const auto narrowHeight = [&](int outerWidth) {
        layOut(true);
        return heightFor(outerWidth - around.left() - around.right()) + around.top() +
               around.bottom();
    };
    const PracticePlace place =
        PlacePractice(board, board_.abacusRightOnScreen() - board.left(), free, wide, narrowHeight);
    layOut(place.narrow);
    if (place.board != board.topLeft())
        boardWindow_.move(place.board);
    const QRect inner = place.practice.marginsRemoved(around);
    setFixedWidth(inner.width());
    setGeometry(inner);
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
        if (framePlaced_)
            return;
        framePlaced_ = windowHandle() && windowHandle()->isExposed();
        if (frame_ == told)
            return;
        frame_ = told;
        placeBesideBoard();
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
    return done;
}

// Hidden, the window keeps its round: opening it again goes on where the
// pupil was. The digit row comes back, but for a number still to be read.
void PracticeWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    flash_.stop();
    if (!readingTaskOpen())
        board_.showDigitRow(true);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    board_.showDigitRow(digitRowWanted());
}

// Hidden during a task, shown once it is checked, else as the box says.
bool PracticeWindow::digitRowWanted() const
{
    if (taskOpen())
        return false;
    return round_ ? true : digitsShown_->isChecked();
}

// A round runs on with the exercise and digits it began with; the choice
// made meanwhile holds for the next round.
void PracticeWindow::SettingsChange()
{
    const bool later =
        round_ && (exercise() != round_->exercise() || digits_->value() != round_->digits());
    note_->setText(later ? QStringLiteral("Die neue Wahl gilt ab der nächsten Runde.") : QString());
}

void PracticeWindow::DigitsShownClick()
{
    if (!round_)
        board_.showDigitRow(digitsShown_->isChecked());
}

// The next task, or the first of a new round where none runs. After the
// last task the pupil moves on to the end of the round first.
void PracticeWindow::NextClick()
{
    if (round_ && round_->over()) {
        finishRound();
        return;
    }
    if (round_) {
        if (!round_->next())
            return;
    } else {
        round_.emplace(exercise(), digits_->value(), numbers_);
        form_.lockControls(true);
        taken_.start();
    }
    SettingsChange();
    openTask();
}

// The keyboard goes straight to where the pupil works, which carries the
// task for a screen reader to speak.
void PracticeWindow::openTask()
{
    const std::int64_t number = round_->number();
    const bool reading = round_->exercise() != Exercise::Set;
    board_.setReadingTask(reading);
    board_.markWrong({});
    board_.showDigitRow(false);
    feedback_->clear();
    movesText_->clear();
    answer_->clear();
    const QString of = QStringLiteral("Aufgabe %1 von %2: ").arg(round_->task()).arg(TasksInRound);
    QString spoken;
    switch (round_->exercise()) {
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

void PracticeWindow::FlashTimeout()
{
    if (taskOpen())
        board_.showNumber(0);
}

void PracticeWindow::CheckClick()
{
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
    QString told = more.isEmpty() ? said : said + QLatin1Char(' ') + more;
    if (round_->over())
        told += QLatin1Char(' ') + score_->text();
    next_->setAccessibleDescription(told);
    next_->setEnabled(true);
    next_->setFocus();
    check_->setEnabled(false);
    answer_->setEnabled(false);
}

void PracticeWindow::showScore()
{
    if (!round_) {
        score_->clear();
        return;
    }
    if (round_->over()) {
        score_->setText(QStringLiteral("%1 von %2 richtig, in %3")
                            .arg(round_->right())
                            .arg(TasksInRound)
                            .arg(Duration(taken_.elapsed())));
        return;
    }
    score_->setText(QStringLiteral("Aufgabe %1 von %2, bisher %3 richtig")
                        .arg(round_->task())
                        .arg(TasksInRound)
                        .arg(round_->right()));
}

// The round over, the board is the field's again; the score stays.
void PracticeWindow::finishRound()
{
    round_.reset();
    giveBoardBack();
    showIdle();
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
    next_->setEnabled(true);
    check_->setEnabled(false);
    feedback_->clear();
    movesText_->clear();
    note_->clear();
    SettingsChange();
}
