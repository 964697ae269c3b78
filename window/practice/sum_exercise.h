#pragma once

#include "arithmetic_tasks.h"
#include "exercise.h"
#include "step_guide.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Rechnen": the pupil adds or subtracts on the rods, step by step, guided
// by StepGuide; "Zeigen" does the open step for the pupil, and a sum done
// with its help counts as not solved alone. A teacher's own sum ("Eigene
// Aufgabe", Alt+U from anywhere) runs outside any round.
class SumExercise : public PracticeExercise {
    Q_OBJECT
public:
    explicit SumExercise(ExerciseHost &host);

    QString name() const override { return QStringLiteral("Rechnen"); }
    QWidget *settingsPage() override;
    QWidget *workArea() override;
    QKeySequence key() const override { return QKeySequence(Qt::ALT | Qt::Key_U); }
    QWidget *keyTarget() override;

    void kindApplied(TAbacusKind kind) override;
    std::optional<PracticeRound> newRound() override;
    void open(const PracticeRound &round, const QString &of) override;
    void check(const PracticeRound *round, const QString &answer) override;
    void beadsMoved(MoveKind kind) override;
    void movesHeld() override;
    void skip() override { guide_.end(); }
    void stop() override { guide_.stopShowing(); }
    void idle() override;
    void roundRuns(bool running) override;

    bool digitRowFollowsBox() const override { return true; }
    QString scoreWord() const override { return QStringLiteral("ohne Hilfe"); }
    int keyboardRod() const override { return guide_.open() ? guide_.firstRod() : 0; }
    QString settingsNote(const PracticeRound *round) const override;
    QString settingsInWords() const override;
    bool hasOwnTask() const override { return ownTask_; }
    bool ownTaskOpen() const override { return ownTask_ && guide_.open(); }
    void endOwnTask() override;

    void load(QSettings &settings) override;
    void save(QSettings &settings) const override;

private:
    Operations operations() const;
    TenCrossing crossing() const;
    PlaceOrder order() const;
    void openSum(const ArithmeticTask &task, const QString &of);
    void StepChange();
    void ShowClick();
    void OwnTaskEnter();
    // `why` stands before "Richtig!" where nothing was to be done.
    void SumDone(const QString &why = {});

    ArithmeticTasks sums_;
    StepGuide guide_;
    // Of a round: its sums, and the settings it began with.
    std::vector<ArithmeticTask> roundSums_;
    Operations roundOperations_ = Operations::Plus;
    TenCrossing roundCrossing_ = TenCrossing::Mixed;
    PlaceOrder roundOrder_ = PlaceOrder::UnitsFirst;
    // Whether a teacher's own sum runs, outside any round, and the order it
    // is worked in.
    bool ownTask_ = false;
    PlaceOrder ownOrder_ = PlaceOrder::UnitsFirst;
    // Whether the user chose the order, which then stays for every kind.
    bool orderChosen_ = false;
    // Whether the pupil was told to wait while "Zeigen" shows a step.
    bool waitTold_ = false;
    // The rods outside the step told in the feedback, if any.
    QString outsideTold_;
    QString stepTold_;
    // The sum in words to be spoken: "Eigene Aufgabe: Rechne 7 + 5."
    QString sumSpoken_;

    QWidget *page_ = nullptr, *work_ = nullptr;
    QComboBox *operations_ = nullptr, *crossing_ = nullptr, *order_ = nullptr;
    QLineEdit *ownTaskField_ = nullptr;
    QLabel *step_ = nullptr;
    QPushButton *show_ = nullptr;
};
