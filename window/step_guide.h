#pragma once

#include "arithmetic_tasks.h"
#include "arithmetic_work.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class PracticeBoard;

// One task of adding or subtracting on the board, the pupil guided through
// it: the first number laid, the open step's rods marked and the step told,
// every move followed, a rod outside the step marked wrong until it is put
// back, and on demand the step shown press by press, about half a second
// apart, so that a class can follow. While a step is shown, the pupil's
// moves do not reach the beads, and its sentence stays until its last bead
// has landed, half a second after the last press; then the next step is
// told.
class StepGuide : public QObject {
    Q_OBJECT
public:
    explicit StepGuide(PracticeBoard &board, QObject *parent = nullptr);

    void begin(const ArithmeticTask &task, PlaceOrder order);
    // The marks gone, a step shown stopped; the task is left as it is.
    void end();
    // Whether a task is begun and not done yet.
    bool open() const { return work_ && !work_->done(); }
    bool helped() const { return helped_; }
    // The open step's first rod, in the order the hands go; 0 where none.
    int firstRod() const;
    bool showing() const { return shower_.isActive(); }
    // The task in words: "Rechne 47 + 28." with a real minus sign; large
    // numbers in groups of three, unless they are to be spoken.
    QString taskText(bool grouped = true) const;
    // "Schritt 2 von 4: " and the step's sentence; empty once done.
    QString stepLine() const;
    // The rods outside the step that moved, and what they must go back to.
    QString outsideLine() const;

    // After any move of the beads.
    void follow();
    // "Prüfen" during a step: the step's rods not there yet are marked as
    // such until they are; says what they must show.
    QString checkStep();
    // Does the open step for the pupil.
    void showStep();
    void stopShowing();

signals:
    // The step, or what is wrong in it, changed.
    void changed();
    // The last step is done, or the result laid by another route.
    void finished();

private:
    void showNextPress();
    void markStep();
    void release();

    PracticeBoard &board_;
    std::optional<ArithmeticWork> work_;
    bool helped_ = false;
    // Whether "Prüfen" marked the rods not there yet, for the step open now.
    bool notYetMarked_ = false;
    QTimer shower_{this};
    // The step shown, and its line, while "Zeigen" works.
    int shown_ = 0;
    QString shownLine_;
};
