#pragma once

#include "abacus.h"
#include "arithmetic_steps.h"
#include "arithmetic_tasks.h"
#include "bead_history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One task of adding or subtracting as a pupil works it on the rods: the
// step open now, passed as soon as the rods show it done, and the task done
// once its last step is, or as soon as the rods show the result, by
// whatever route the pupil took.
class ArithmeticWork {
public:
    // `laid` are the rods with the task's first number on them.
    ArithmeticWork(TAbacusKind kind, const ArithmeticTask &task, PlaceOrder order,
                   const AbacusRods &laid);

    const ArithmeticTask &task() const { return task_; }
    std::int64_t result() const;
    int stepCount() const { return int(steps_.size()); }
    // The step open now, counted from 1, while the task is not done.
    int stepNumber() const { return open_ + 1; }
    const ArithmeticStep *step() const;
    bool done() const { return done_; }
    // The rods as the open step began.
    const AbacusRods &stepStart() const { return atStart_; }

    // Follows the rods after any move; true where a step or the task was
    // passed.
    bool follow(const AbacusRods &now);
    // How far the open step has come.
    StepCheck check(const AbacusRods &now) const;

    // The next press that brings the open step nearer: a rod outside it put
    // back first, then its own rods in turn. The height is a press's on the
    // drawing surface at the rod.
    struct Press {
        int rod = 0;
        int y = 0;
    };
    std::optional<Press> nextPress(const AbacusRods &now) const;

private:
    TAbacusKind kind_;
    ArithmeticTask task_;
    std::vector<ArithmeticStep> steps_;
    int open_ = 0;
    AbacusRods atStart_; // the rods as the open step began
    bool done_ = false;
};

// What the rods outside a step that moved must go back to, one sentence:
// "Stab 8 (Hunderter) gehört nicht zu diesem Schritt: stelle ihn zurück auf
// 3." Empty where none moved.
std::string OutsideSentence(TAbacusKind kind, const StepCheck &check, const AbacusRods &atStart);

// What the rods of a step that are not there yet must show: "Noch nicht:
// Stab 10 (Einer) muss 2 zeigen, Stab 9 (Zehner) muss 1 zeigen." Empty
// where all are.
std::string NotYetSentence(const ArithmeticStep &step, const StepCheck &check, TAbacusKind kind);
