#pragma once

#include "abacus.h"
#include "bead_history.h"
#include "practice.h"

#include <cstdint>
#include <string>
#include <vector>

// Adding and subtracting on the abacus step by step, at the level of what
// each rod is worth, as each kind is taught.
//
// European abacus and schoty: a rod may hold 10 for a moment, never more.
// A digit that does not fit is added by filling the rod to 10, bundling the
// ten into one of the next place (again where that makes 10 there), and
// adding the rest; one that cannot be taken away is taken by clearing the
// rod, unbundling a ten of the next place into ten of this one (the
// farthest exchange first where the next place is 0), and taking the rest.
// Soroban: a rod never holds more than 9; a step over a ten changes the rod
// by the partner of 10 and carries into the rods to its left at once.

enum class Operation { Plus, Minus };
enum class PlaceOrder { UnitsFirst, HighestFirst };

// What a step does, as the teacher names it.
enum class StepKind {
    Direct,        // the digit added or taken on the rod itself
    PartnerOfFive, // on the soroban: the upper bead and the partner of 5
    FillToTen,     // the rod filled to 10
    Bundle,        // ten of a place become one of the next
    Rest,          // after an exchange, the rest of the digit
    Clear,         // the rod cleared before an unbundling
    Unbundle,      // one of the next place becomes ten of this one
    PartnerOfTen,  // on the soroban: over a ten, with the carry
};

// One rod of a step: the worth it shows before and after.
struct RodChange {
    int rod = 0;
    int before = 0;
    int after = 0;
    bool operator==(const RodChange &) const = default;
};

struct ArithmeticStep {
    StepKind kind = StepKind::Direct;
    int place = 0; // the decimal place the step works on, 0 the units
    std::vector<RodChange> rods;
    bool operator==(const ArithmeticStep &) const = default;
};

// The step in a German teacher's words, with the place named (UTF-8):
// "Bündeln: 10 Einer sind 1 Zehner.", "Entbündeln: 1 Zehner sind 10
// Einer.", "Zehnerübergang: fülle auf 10 – lege 3 Einer dazu.", "Partner zur
// 10: …", "Partner zur 5: …".
std::string StepSentence(const ArithmeticStep &step, Operation operation);

// "Stab 9 (Zehner)": a rod named with its place, as the sentences about
// rods name it (UTF-8).
std::string RodWithPlace(TAbacusKind kind, int rod);

// Whether a step exchanges over a ten: a bundling, an unbundling, or a
// soroban's partner of 10. A partner of 5 does not.
bool CrossesTen(const ArithmeticStep &step);

// Whether both numbers and the result are whole numbers of at most the
// kind's digits, none negative.
bool TaskFits(TAbacusKind kind, std::int64_t first, std::int64_t second, Operation operation);

// The steps that take the rods from `first` to `first + second` or
// `first - second`; a digit 0 of `second` makes none. None for a task that
// does not fit.
std::vector<ArithmeticStep> ArithmeticSteps(TAbacusKind kind, std::int64_t first,
                                            std::int64_t second, Operation operation,
                                            PlaceOrder order);

// How far the pupil has come with a step, from the rods as the step began
// to the rods now, by what each rod is worth: beads may pass through other
// worths on the way, and a five may be five lower beads or one upper bead.
struct StepCheck {
    bool done = false;  // every rod of the step at its after, no other changed
    RodFlags notYet{};  // rods of the step that do not show their after yet
    RodFlags outside{}; // rods outside the step that changed
};
StepCheck CheckStep(TAbacusKind kind, const ArithmeticStep &step, const AbacusRods &atStart,
                    const AbacusRods &now);
