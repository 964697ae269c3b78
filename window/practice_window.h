#pragma once

#include "exercise.h"
#include "history_store.h"
#include "practice.h"

#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class HistoryWindow;
class PracticeBoard;
class PracticeForm;
class QStringListModel;
class PracticePlacement;
struct PracticeControls;

// "Abakus – Üben": a tool window beside the abacus window, whose abacus is
// the board. It is a window of its own, kept above the board's window: the
// board window's keys do not reach into it. Alt+Ü hides it, Alt+P gives
// the abacus the keyboard. A round is ten tasks of the exercise chosen
// (see PracticeExercises), each checked, and the score kept; the exercise
// can't be changed while a round runs. Hiding the window keeps the round;
// nothing but the pupil's moving on ends it. The teacher's choices are
// kept for the next lesson. Every round that ends, however it ends, is
// written to the Verlauf under the name typed, which "Verlauf …" shows.
class PracticeWindow : public QWidget, private ExerciseHost {
    Q_OBJECT
public:
    // The numbers come from one generator, seeded as given.
    PracticeWindow(QWidget &boardWindow, PracticeBoard &board, PracticeForm &form,
                   std::uint64_t seed);
    ~PracticeWindow() override;

    // The board's kind has changed; the digits follow what it holds.
    void kindApplied();
    // The user moved beads on the board, by a press or a bead key, undo or
    // redo, or laid a digit whole.
    void beadsMoved(MoveKind kind);
    // A move of the pupil's did not reach the beads, which practice holds.
    void movesHeld();
    // Beside the board's window, no bead, rod or digit of its abacus covered.
    void placeBesideBoard();
    // Full screen: at the screen's right edge, in the room the board's
    // abacus leaves at the scale given, the texts of the task and the
    // feedback grown by it for a class to read; none: beside the board's
    // window again, with texts of the usual size.
    void setWallScale(std::optional<qreal> scale);
    bool taskOpen() const;

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // What every exercise is given (see ExerciseHost).
    PracticeBoard &board() override { return board_; }
    PracticeNumbers &numbers() override { return numbers_; }
    std::uint64_t seed() const override { return seed_; }
    void showDigitRow() override;
    void say(const QString &message) override;
    void showTask(const QString &text, const QString &spoken, Work work) override;
    void tell(const QString &text, bool said) override;
    void describeCheck(const QString &text) override;
    void taskDone(bool right, const QString &said, const QString &more,
                  const TaskTally &tally) override;
    void beginOwnTask(PracticeExercise &exercise) override;
    bool roundRunning() const override { return round_.has_value(); }
    void settingsChanged() override;

    void connectHandlers();
    PracticeExercise &exercise() const { return *exercises_[chosen_]; }
    void choose(std::size_t index);
    bool digitRowWanted() const;
    void loadSettings();
    void saveSettings();

    void NextClick();
    void EndRoundClick();
    void HistoryClick();
    void CheckClick();
    void DigitsShownClick();

    void openTask();
    void moveOn(const QString &told);
    void finishRound();
    void endRound();
    void endOwnTask();
    QString finalScore() const;
    void giveBoardBack();
    void takeBoard();
    void showIdle();
    void showScore();
    void beginRecord();
    void recordRound(RoundStatus status);
    void offerNames(const QStringList &names);

    QWidget &boardWindow_;
    PracticeBoard &board_;
    PracticeForm &form_;
    std::uint64_t seed_;
    PracticeNumbers numbers_;
    std::vector<PracticeExercise *> exercises_; // the window's children
    std::size_t chosen_ = 0;
    std::optional<PracticeRound> round_;
    QElapsedTimer taken_;
    PracticePlacement *placement_ = nullptr;
    bool loading_ = false; // while the kept settings are read, none is written
    // The round's line in the Verlauf, filled in as it begins and ends;
    // written once.
    RoundRecord record_;
    bool recorded_ = true;
    HistoryWriter history_;
    bool toldUnwritable_ = false;
    QStringListModel *names_ = nullptr; // offered in "Name"
    std::unique_ptr<HistoryWindow> historyWindow_;

    std::unique_ptr<PracticeControls> ui_;
};

// The seed for practice's numbers: ABAKUS_PRACTICE_SEED where it is set to
// a whole number, which tests use to know the tasks; else one at random.
std::uint64_t PracticeSeed();
