#include "practice_window.h"

#include "abacus_accessible.h"
#include "announcement.h"
#include "history_window.h"
#include "kept_settings.h"
#include "placement.h"
#include "practice_board.h"
#include "practice_controls.h"
#include "practice_texts.h"
#include "user_error.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDateTime>
#include <QEvent>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

std::uint64_t PracticeSeed()
{
    bool given = false;
    const std::uint64_t seed = qEnvironmentVariable("ABAKUS_PRACTICE_SEED").toULongLong(&given);
    return given ? seed : PracticeNumbers::RandomSeed();
}

PracticeWindow::PracticeWindow(QWidget &boardWindow, PracticeBoard &board, PracticeForm &form,
                               std::uint64_t seed)
    : QWidget(nullptr, Qt::Tool), boardWindow_(boardWindow), board_(board), form_(form),
      seed_(seed), numbers_(seed)
{
    setObjectName(QStringLiteral("Practice"));
    setWindowTitle(QStringLiteral("Abakus – Üben"));
    for (const ExerciseMaker &make : PracticeExercises()) {
        exercises_.push_back(make(*this).release());
        exercises_.back()->setParent(this);
    }
    ui_ = std::make_unique<PracticeControls>(*this, exercises_);
    placement_ =
        new PracticePlacement(*this, boardWindow_, board_, form_,
                              [this](bool narrow, int width) { ui_->layOut(narrow, width); });
    names_ = new QStringListModel(this);
    auto *completer = new QCompleter(names_, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    ui_->name->setCompleter(completer);
    connectHandlers();
    loadSettings();
    kindApplied();
    showIdle();
    ui_->next->setFocus(); // Enter or Space starts a round
    // The names in the Verlauf, read off the UI thread.
    auto *reading = new QFutureWatcher<QStringList>(this);
    connect(reading, &QFutureWatcher<QStringList>::finished, this, [this, reading] {
        offerNames(reading->result());
        reading->deleteLater();
    });
    reading->setFuture(QtConcurrent::run(&NamesInRounds, HistoryPlace::FilesToRead()));
}

// A round still running as the program closes is written as broken off.
PracticeWindow::~PracticeWindow()
{
    if (round_)
        recordRound(RoundStatus::Abandoned);
}

void PracticeWindow::connectHandlers()
{
    for (std::size_t index = 0; index < ui_->choices.size(); ++index)
        connect(ui_->choices[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            if (checked)
                choose(index);
        });
    connect(ui_->digitsShown, &QCheckBox::toggled, this, &PracticeWindow::DigitsShownClick);
    connect(ui_->next, &QPushButton::clicked, this, &PracticeWindow::NextClick);
    connect(ui_->endRound, &QPushButton::clicked, this, &PracticeWindow::EndRoundClick);
    connect(ui_->check, &QPushButton::clicked, this, &PracticeWindow::CheckClick);
    connect(ui_->history, &QPushButton::clicked, this, &PracticeWindow::HistoryClick);
    connect(ui_->answer, &QLineEdit::returnPressed, this, &PracticeWindow::CheckClick);
    const auto key = [this](QKeySequence keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    key(Qt::ALT | Qt::Key_Udiaeresis, [this] { hide(); });
    // During a task, where the pupil works next.
    key(Qt::ALT | Qt::Key_P,
        [this] { board_.takeKeyboard(taskOpen() ? exercise().keyboardRod() : 0); });
    // An exercise's own key chooses it, where no round runs, and takes the
    // keyboard where it says; a label's key to the same control may take it
    // too.
    for (std::size_t index = 0; index < exercises_.size(); ++index)
        if (!exercises_[index]->key().isEmpty()) {
            auto *shortcut = new QShortcut(exercises_[index]->key(), this);
            // A control just shown takes the keyboard a moment later, once
            // a screen reader knows it is there, so that it is heard.
            const auto take = [this, index] {
                const bool shown = chosen_ != index && ui_->choices[index]->isEnabled();
                if (shown)
                    ui_->choices[index]->setChecked(true);
                QWidget *target = chosen_ == index ? exercise().keyTarget() : nullptr;
                if (target && shown)
                    QTimer::singleShot(0, target,
                                       [target] { target->setFocus(Qt::OtherFocusReason); });
                else if (target)
                    target->setFocus(Qt::OtherFocusReason);
            };
            connect(shortcut, &QShortcut::activated, this, take);
            connect(shortcut, &QShortcut::activatedAmbiguously, this, take);
        }
    new ButtonsTakeEnter(*this);
}

// Only the chosen exercise's settings and controls show; the window takes
// their room.
void PracticeWindow::choose(std::size_t index)
{
    if (index == chosen_)
        return;
    exercise().stop();
    ui_->showExercise(index);
    chosen_ = index;
    exercise().idle();
    if (isVisible())
        placement_->placeAgain();
    settingsChanged();
}

bool PracticeWindow::taskOpen() const
{
    return (round_ && !round_->checked()) || exercise().ownTaskOpen();
}

void PracticeWindow::kindApplied()
{
    for (PracticeExercise *exercise : exercises_)
        exercise->kindApplied(board_.kind());
    ui_->answer->setMaxLength(DigitsOn(board_.kind()));
}

// A move of the pupil's counts while a task is open; once a task is
// checked, a move leaves the marks behind.
void PracticeWindow::beadsMoved(MoveKind kind)
{
    if (taskOpen())
        exercise().beadsMoved(kind);
    else if (round_ && round_->checked())
        board_.markWrong({});
}

void PracticeWindow::movesHeld()
{
    exercise().movesHeld();
}

void PracticeWindow::placeBesideBoard()
{
    placement_->placeBesideBoard();
}

void PracticeWindow::setWallScale(std::optional<qreal> scale)
{
    ui_->growTexts(scale.value_or(1));
    placement_->setWallScale(scale);
}

bool PracticeWindow::event(QEvent *event)
{
    const bool done = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest)
        placement_->keepRoomForContents();
    if (event->type() == QEvent::Move)
        placement_->holdPlace();
    return done;
}

// Hidden, the window keeps its round: opening it again goes on where the
// pupil was. The digit row comes back, but for a number still secret.
void PracticeWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    exercise().stop();
    if (!(taskOpen() && exercise().keepsNumberSecret()))
        board_.showDigitRow(true);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    board_.showDigitRow(digitRowWanted());
}

// Hidden during a task, shown once it is checked, else as the box says;
// or as the box says all along, where the exercise works with it.
bool PracticeWindow::digitRowWanted() const
{
    const bool followsBox = exercise().digitRowFollowsBox();
    if (taskOpen())
        return followsBox && ui_->digitsShown->isChecked();
    if (round_ && !followsBox)
        return true;
    return ui_->digitsShown->isChecked();
}

void PracticeWindow::showDigitRow()
{
    board_.showDigitRow(digitRowWanted());
}

void PracticeWindow::say(const QString &message)
{
    ui_->announcement->say(message);
}

// The keyboard goes straight to where the pupil works, which carries the
// task for a screen reader to speak.
void PracticeWindow::showTask(const QString &text, const QString &spoken, Work work)
{
    ui_->task->setText(text);
    if (work == Work::Watched) {
        ui_->answer->setEnabled(false);
        ui_->check->setEnabled(false);
        ui_->next->setEnabled(true);
        ui_->next->setAccessibleDescription({});
        return;
    }
    const QString carried = spoken.isEmpty() ? text : spoken;
    QWidget *working = work == Work::Typed ? static_cast<QWidget *>(ui_->answer) : ui_->check;
    working->setAccessibleDescription(carried);
    working->setEnabled(true);
    ui_->check->setEnabled(true);
    working->setFocus();
    ui_->next->setEnabled(work == Work::Steps); // a sum may be skipped
    if (work == Work::Steps)
        ui_->next->setAccessibleDescription({});
}

void PracticeWindow::tell(const QString &text, bool said)
{
    ui_->feedback->setText(text);
    if (said)
        ui_->announcement->say(text);
}

void PracticeWindow::describeCheck(const QString &text)
{
    ui_->check->setAccessibleDescription(text);
}

// The feedback is read out: the keyboard moves on to the next task's
// button, which carries it as its description. What the task left on the
// board stands until the pupil moves on, after the last task too.
void PracticeWindow::taskDone(bool right, const QString &said, const QString &more,
                              const TaskTally &tally)
{
    if (round_) {
        round_->check(right, tally);
        if (round_->over())
            recordRound(RoundStatus::Finished);
    }
    board_.showDigitRow(digitRowWanted());
    ui_->feedback->setText(said);
    ui_->moves->setText(more);
    showScore();
    ui_->check->setEnabled(false);
    ui_->answer->setEnabled(false);
    moveOn(more.isEmpty() ? said : said + QLatin1Char(' ') + more);
}

// A task of an exercise's own, outside any round, goes under its name and
// takes the board as a round does; the last round's score goes.
void PracticeWindow::beginOwnTask(PracticeExercise &exercise)
{
    const auto index = std::find(exercises_.begin(), exercises_.end(), &exercise);
    ui_->choices[std::size_t(index - exercises_.begin())]->setChecked(true);
    takeBoard();
    ui_->endRound->setEnabled(false);
    ui_->feedback->clear();
    ui_->moves->clear();
    ui_->score->clear();
    board_.markWrong({});
}

void PracticeWindow::settingsChanged()
{
    saveSettings();
    ui_->note->setText(exercise().settingsNote(round_ ? &*round_ : nullptr));
}

// Kept as the teacher left them; the exercise chosen last comes first.
void PracticeWindow::loadSettings()
{
    loading_ = true;
    const KeptChoices kept = ReadKeptChoices(exercises_);
    ui_->digitsShown->setChecked(kept.digitsShown);
    if (kept.chosen)
        ui_->choices[*kept.chosen]->setChecked(true);
    loading_ = false;
}

void PracticeWindow::saveSettings()
{
    if (!loading_)
        KeepChoices(exercises_, chosen_, ui_->digitsShown->isChecked());
}

void PracticeWindow::DigitsShownClick()
{
    if (!(taskOpen() && exercise().keepsNumberSecret()))
        board_.showDigitRow(digitRowWanted());
    saveSettings();
}

// The next task, or the first of a new round where none runs. After the
// last task the pupil moves on to the end of the round first. A task not
// done yet, where "Nächste Aufgabe" can be pressed, is skipped: it counts
// as not solved.
void PracticeWindow::NextClick()
{
    if (exercise().hasOwnTask()) {
        endOwnTask();
        return;
    }
    if (round_ && !round_->checked()) {
        exercise().skip();
        round_->check(false);
        if (round_->over()) { // the last task skipped: the round ends with its score
            recordRound(RoundStatus::Finished);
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
        round_ = exercise().newRound();
        if (!round_) { // the exercise told why
            ui_->next->setAccessibleDescription(ui_->feedback->text());
            return;
        }
        takeBoard();
        ui_->endRound->setEnabled(true);
        taken_.start();
        beginRecord();
        for (PracticeExercise *each : exercises_)
            each->roundRuns(true);
    }
    settingsChanged();
    openTask();
}

// The round ends with the score so far, after no question.
void PracticeWindow::EndRoundClick()
{
    if (round_)
        endRound();
}

void PracticeWindow::CheckClick()
{
    if (taskOpen())
        exercise().check(round_ ? &*round_ : nullptr, ui_->answer->text());
}

void PracticeWindow::openTask()
{
    board_.setReadingTask(false);
    board_.markWrong({});
    ui_->feedback->clear();
    ui_->moves->clear();
    ui_->answer->clear();
    exercise().open(*round_,
                    QStringLiteral("Aufgabe %1 von %2: ").arg(round_->task()).arg(TasksInRound));
    showScore();
}

// The keyboard goes to "Nächste Aufgabe", from the abacus too, and a
// screen reader hears what was told, the score after the last task.
void PracticeWindow::moveOn(const QString &told)
{
    const bool last = round_ && round_->over();
    ui_->next->setAccessibleDescription(last ? told + QLatin1Char(' ') + ui_->score->text() : told);
    ui_->next->setEnabled(true);
    activateWindow();
    ui_->next->setFocus();
}

void PracticeWindow::showScore()
{
    if (!round_)
        ui_->score->clear();
    else
        ui_->score->setText(round_->over() ? finalScore()
                                           : RunningScore(*round_, exercise().scoreWord()));
}

// The round over, the board is the field's again; the score stays.
void PracticeWindow::finishRound()
{
    round_.reset();
    for (PracticeExercise *each : exercises_)
        each->roundRuns(false);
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
    const bool fromEndButton = ui_->endRound->hasFocus();
    recordRound(RoundStatus::Ended);
    ui_->score->setText(finalScore());
    finishRound();
    ui_->next->setAccessibleDescription(ui_->score->text());
    if (fromEndButton)
        ui_->next->setFocus();
    else
        ui_->announcement->say(ui_->score->text());
}

void PracticeWindow::endOwnTask()
{
    exercise().endOwnTask();
    giveBoardBack();
    showIdle();
}

QString PracticeWindow::finalScore() const
{
    return FinalScore(*round_, exercise().scoreWord(), taken_.elapsed());
}

// The board's window's controls and the choice of exercise are taken while
// a task runs: a round's exercise is changed only by ending the round.
void PracticeWindow::takeBoard()
{
    form_.lockControls(true);
    for (QRadioButton *button : ui_->choices) {
        button->setEnabled(false);
        button->setToolTip(QStringLiteral("„Runde beenden“ beendet die Runde; dann lässt sich "
                                          "eine andere Übung wählen."));
    }
}

void PracticeWindow::giveBoardBack()
{
    board_.setReadingTask(false);
    form_.lockControls(false);
    board_.markWrong({});
    board_.showDigitRow(ui_->digitsShown->isChecked());
    form_.layFieldNumber();
    for (QRadioButton *button : ui_->choices) {
        button->setEnabled(true);
        button->setToolTip({});
    }
}

// No round runs: "Nächste Aufgabe" begins one.
void PracticeWindow::showIdle()
{
    exercise().stop();
    exercise().idle();
    ui_->task->setText(
        QStringLiteral("„Nächste Aufgabe“ beginnt eine Runde von %1 Aufgaben.").arg(TasksInRound));
    ui_->answer->clear();
    ui_->answer->setEnabled(false);
    ui_->next->setEnabled(true);
    ui_->endRound->setEnabled(false);
    ui_->check->setEnabled(false);
    ui_->feedback->clear();
    ui_->moves->clear();
    ui_->note->setText(exercise().settingsNote(round_ ? &*round_ : nullptr));
}

// What the round is, as it begins: when, which exercise on which abacus,
// and its settings, which hold until it ends.
void PracticeWindow::beginRecord()
{
    const QDateTime now = QDateTime::currentDateTime();
    record_ = {};
    record_.date = now.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    record_.time = now.toString(QStringLiteral("HH:mm:ss")).toStdString();
    record_.exercise = exercise().name().toStdString();
    record_.abacus = AbacusName(boardWindow_).remove(QLatin1Char('&')).toStdString();
    record_.settings = exercise().settingsInWords().toStdString();
    recorded_ = false;
}

// Once per round, under the name in the field as it ends. A Verlauf that
// cannot be written is told once, and practice goes on; the line waits for
// the next round's.
void PracticeWindow::recordRound(RoundStatus status)
{
    if (recorded_ || !round_)
        return;
    recorded_ = true;
    const QString name = ui_->name->text().simplified();
    record_.name = name.isEmpty() ? std::string(NoName) : name.toStdString();
    record_.tasks = round_->done();
    record_.right = round_->right();
    record_.helped = round_->helped();
    record_.moves = round_->moves();
    record_.fewestMoves = round_->fewestMoves();
    record_.seconds = taken_.elapsed() / 1000;
    record_.status = status;
    if (!name.isEmpty())
        offerNames({name});
    try {
        history_.append(record_);
        toldUnwritable_ = false;
        ui_->historyNote->clear();
    } catch (const UserError &error) {
        if (toldUnwritable_)
            return;
        toldUnwritable_ = true;
        ui_->historyNote->setText(QString::fromStdString(error.message()));
        ui_->announcement->say(ui_->historyNote->text());
    }
}

void PracticeWindow::offerNames(const QStringList &names)
{
    QStringList offered = names_->stringList() + names;
    offered.removeDuplicates();
    offered.sort(Qt::CaseInsensitive);
    names_->setStringList(offered);
}

// Made as it is first asked for; it reads the Verlauf anew each time it opens.
void PracticeWindow::HistoryClick()
{
    if (!historyWindow_)
        historyWindow_ = std::make_unique<HistoryWindow>();
    historyWindow_->openBeside(*this, ui_->name->text().simplified());
}
