#pragma once

#include "abacus.h"
#include "practice.h"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PracticeBoard;
class PracticeExercise;
class QFormLayout;
class QSettings;
class QSpinBox;
class QWidget;

// What the practice window does alike for every exercise, as an exercise
// asks for it: the task shown where the pupil works, the feedback, a task
// done and counted in the round, and a task of the exercise's own outside
// any round.
class ExerciseHost {
public:
    virtual ~ExerciseHost() = default;

    virtual PracticeBoard &board() = 0;
    virtual PracticeNumbers &numbers() = 0;
    // The seed practice's numbers come from, for numbers of other kinds.
    virtual std::uint64_t seed() const = 0;
    // The digit row as the teacher's box and the task want it now.
    virtual void showDigitRow() = 0;
    // Says a message to a screen reader at once, wherever the keyboard is.
    virtual void say(const QString &message) = 0;
    // How the pupil answers: typed into "Antwort"; on the board, checked
    // with "Prüfen"; or step by step on the board, a task "Nächste Aufgabe"
    // skips. Or not yet: the pupil watches, nothing is answered, the
    // keyboard stays where it is, and "Nächste Aufgabe" skips the task.
    enum class Work { Typed, OnTheBoard, Steps, Watched };
    // The task's text, shown, and carried where the keyboard goes for a
    // screen reader: as shown, or as `spoken` where that is given.
    virtual void showTask(const QString &text, const QString &spoken, Work work) = 0;
    // The feedback line, and whether a screen reader hears it at once.
    virtual void tell(const QString &text, bool said) = 0;
    // What "Prüfen" carries for a screen reader.
    virtual void describeCheck(const QString &text) = 0;
    // The open task is done: counted in the round, right or not, told with
    // `more` beside it, and the keyboard goes on to "Nächste Aufgabe". The
    // tally goes into the round's record in the Verlauf.
    virtual void taskDone(bool right, const QString &said, const QString &more = {},
                          const TaskTally &tally = {}) = 0;
    // A task of the exercise's own, outside any round, begins: the exercise
    // is chosen, and the board's window and the choice of exercise are
    // taken as for a round.
    virtual void beginOwnTask(PracticeExercise &exercise) = 0;
    virtual bool roundRunning() const = 0;
    // A setting changed: it is kept, and the window says when it applies.
    virtual void settingsChanged() = 0;
};

// One exercise of the practice window: its settings page, the round's
// tasks it makes and opens, what the pupil's moves and "Prüfen" do, and
// how its score is worded. The window keeps the round, its labels and its
// buttons, and asks the exercise chosen.
class PracticeExercise : public QObject {
    Q_OBJECT
public:
    explicit PracticeExercise(ExerciseHost &host) : host_(host) {}

    // The choice's caption, and the group its settings are kept under.
    virtual QString name() const = 0;
    // The settings, made once; the window shows them while the exercise is
    // chosen.
    virtual QWidget *settingsPage() = 0;
    // Controls of the exercise's own shown under the task while it is
    // chosen, or none.
    virtual QWidget *workArea() { return nullptr; }
    // A key that chooses the exercise from anywhere and puts the keyboard
    // into `keyTarget()`, or none.
    virtual QKeySequence key() const { return {}; }
    virtual QWidget *keyTarget() { return nullptr; }

    virtual void kindApplied(TAbacusKind kind);
    // A round of the settings now; none where they allow none, told why.
    virtual std::optional<PracticeRound> newRound();
    // Opens the round's open task; `of` is "Aufgabe 3 von 10: ".
    virtual void open(const PracticeRound &round, const QString &of) = 0;
    // "Prüfen" on the open task, with the answer typed.
    virtual void check(const PracticeRound *round, const QString &answer) = 0;
    // A move of the pupil's on the board while a task is open, and one that
    // practice held back.
    virtual void beadsMoved(MoveKind) {}
    virtual void movesHeld() {}
    // "Nächste Aufgabe" on a task not done, where it may be skipped.
    virtual void skip() {}
    // The window hidden, or the task left: timers and shown steps stop.
    virtual void stop() {}
    // No task open: the exercise's own controls at rest.
    virtual void idle() {}
    // A round of any exercise begins, or ends.
    virtual void roundRuns(bool) {}

    // Whether the open task's number is hidden from the pupil: the digit
    // row stays hidden while the window is hidden too.
    virtual bool keepsNumberSecret() const { return false; }
    // Whether the digit row follows the teacher's box during a task and
    // after it, rather than being hidden during it and shown after.
    virtual bool digitRowFollowsBox() const { return false; }
    // "8 von 10 richtig".
    virtual QString scoreWord() const { return QStringLiteral("richtig"); }
    // The rod the keyboard goes to on the board during a task; 0 for where
    // it was.
    virtual int keyboardRod() const { return 0; }
    // What the window notes of a setting changed now: that it waits for the
    // next round, or the next task; empty where it holds at once.
    virtual QString settingsNote(const PracticeRound *round) const;
    // The settings now in words, as the Verlauf keeps them: "3 Stellen".
    virtual QString settingsInWords() const;
    // Whether a task of the exercise's own is there, open or done, and
    // whether it is open; and its end.
    virtual bool hasOwnTask() const { return false; }
    virtual bool ownTaskOpen() const { return false; }
    virtual void endOwnTask() {}

    // The settings as kept, each one that is missing or wrong at its
    // default; and kept.
    virtual void load(QSettings &settings);
    virtual void save(QSettings &settings) const;

protected:
    ExerciseHost &host_;
    // "Stellen", which most exercises have, on their page: its control is
    // named after the exercise ("Ablesen: Stellen"), its accessible name
    // "Stellen".
    QSpinBox *addDigits(QFormLayout &settings);
    // A settings page of rows, label beside field, made into `page`.
    static QFormLayout &newPage(QWidget *&page);
    int digits() const;

private:
    QSpinBox *digits_ = nullptr;
};

// "Richtig!" or "Nicht ganz.".
QString Verdict(bool right);

using ExerciseMaker = std::function<std::unique_ptr<PracticeExercise>(ExerciseHost &)>;

// The exercises, in the order the window offers them; a new exercise is one
// line here. The first is chosen where the teacher chose none.
std::vector<ExerciseMaker> &PracticeExercises();
