#pragma once

#include "abacus.h"
#include "arithmetic_steps.h"
#include "arithmetic_tasks.h"
#include "bead_history.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One task of adding or subtracting as a pupil works it on the rods. The
// open step follows from the beads, whatever the path: where the rods show
// what some steps leave, the step after the last of them; else the step the
// rods are on the way through (the open one, else the first such); else the
// step nearest the open one whose other rods are as it began, so that a rod
// of its own is only not there yet; else the open one, with the rods outside
// it that moved. Undo into an earlier step opens it again, and two steps done
// at once move on past both. The task is done once the rods show the result,
// by whatever route the pupil took.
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
    // What the rods are worth as the open step begins.
    const RodWorths &stepStart() const { return states_[open_]; }

    // Follows the rods after any move; true where another step opened or the
    // task was done.
    bool follow(const AbacusRods &now);
    // How far the open step has come.
    StepCheck check(const AbacusRods &now) const;

    // The next press that brings the open step nearer: a rod outside it put
    // back first, then its own rods in turn, each through the worth of its
    // five's exchange in the order the step says. The height is a press's on
    // the drawing surface at the rod.
    struct Press {
        int rod = 0;
        int y = 0;
    };
    std::optional<Press> nextPress(const AbacusRods &now) const;

private:
    int openAt(const RodWorths &now) const;
    std::optional<Press> towards(const AbacusRods &now, const RodChange &change) const;

    TAbacusKind kind_;
    ArithmeticTask task_;
    std::vector<ArithmeticStep> steps_;
    // What the rods are worth before each step, and after the last.
    std::vector<RodWorths> states_;
    int open_ = 0;
    ArithmeticStep fitted_; // the open step, as the beads were when it opened
    bool done_ = false;
};

// What the rods outside a step that moved must go back to, one sentence:
// "Stab 8 (Hunderter) gehört nicht zu diesem Schritt: stelle ihn zurück auf
// 3." Empty where none moved.
std::string OutsideSentence(TAbacusKind kind, const StepCheck &check, const RodWorths &atStart);

// What the rods of a step that are not there yet must show: "Noch nicht:
// Stab 10 (Einer) muss 2 zeigen, Stab 9 (Zehner) muss 1 zeigen." Empty
// where all are.
std::string NotYetSentence(const ArithmeticStep &step, const StepCheck &check, TAbacusKind kind);
