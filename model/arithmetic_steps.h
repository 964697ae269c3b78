#pragma once

#include "abacus.h"
#include "bead_history.h"
#include "practice.h"

#include <array>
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
// by the partner of 10 and carries into the rods to its left at once. A
// carry or a borrow runs on over rods at 9 or at 0 in the same step, and the
// hands go as they do on a real soroban: adding, the rod itself first and
// then the carry leftwards; taking away, the borrow first, from the farthest
// rod, and then rightwards down to the rod itself.
//
// The beads worth five: where a rod of the soroban or the European abacus
// cannot take or give its change in lower beads alone, an upper bead goes
// one way and lower beads the other (the partner of 5). The step says so,
// and shows it in that order: the upper bead first, unless on the European
// abacus that would show 10 or more on the rod for a moment, which reads as
// a ten to bundle; then the lower beads first. A European rod holds ten as
// its two upper beads, or as one upper and five lower beads where the
// lower beads got there first: each step lays its worth with the fewest
// beads moved from where the step before left them.
//
// A crossing is named after the place it reaches: "Zehnerübergang" from the
// units, "Hunderterübergang" from the tens, and so on.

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

// One rod of a step: the worth it shows before and after, in the order the
// hands move the rods. On the soroban and the European abacus also the upper
// beads it shows before and after (-1 on the schoty), and where upper and
// lower beads go opposite ways, the worth it shows in between.
struct RodChange {
    int rod = 0;
    int before = 0;
    int after = 0;
    int upperBefore = -1;
    int upperAfter = -1;
    int via = -1; // none
    bool operator==(const RodChange &) const = default;
};

// The upper beads a rod's change moves (to the beam positive) and the lower
// beads, each worth one.
int FivesMoved(const RodChange &change);
int OnesMoved(const RodChange &change);
// Whether a five's exchange moves its upper beads before its lower ones.
bool FivesFirst(const RodChange &change);

struct ArithmeticStep {
    StepKind kind = StepKind::Direct;
    int place = 0; // the decimal place the step works on, 0 the units
    std::vector<RodChange> rods;
    TAbacusKind abacus = akEuropean; // the kind whose beads the step moves
    // The step that opens a crossing names it: the place whose digit
    // crosses, else -1.
    int opens = -1;
    // A rest whose digit a fill or a clear began, so that some is left over.
    bool leftOver = false;
    bool operator==(const ArithmeticStep &) const = default;
};

// The step as the beads on the rods are: on the European abacus a five may
// be five lower beads or an upper bead, and ten two upper beads or one upper
// and five lower ones, which changes what moves.
ArithmeticStep FittedToBeads(const ArithmeticStep &step, const AbacusRods &rods);

// The step in a German teacher's words, naming what happens on every rod
// (UTF-8): "Zehnerübergang: fülle die Einer auf 10 auf – lege 3 dazu.",
// "Bündeln: schiebe die 10 Einer zurück und lege dafür 1 Zehner dazu.",
// "Lege die übrigen 2 Einer dazu.", "Partner zur 5: …", "Zehnerübergang mit
// dem Partner zur 10: nimm 9 Einer weg, nimm 9 Zehner weg und lege 1
// Hunderter dazu."
std::string StepSentence(const ArithmeticStep &step, Operation operation);

// The place names as a rod is named after them: "Einer", "Zehner", …,
// "Milliarden".
std::string PlaceName(int place);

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

// What each rod is worth, by rod number 1 to 10; 0 on a rod that does not
// count.
using RodWorths = std::array<int, RodCount + 1>;
RodWorths WorthsOf(TAbacusKind kind, const AbacusRods &rods);

// How far the pupil has come with a step, from the rods' worths as the step
// began to the rods now, by what each rod is worth: beads may pass through
// other worths on the way, and a five may be five lower beads or one upper
// bead.
struct StepCheck {
    bool done = false;  // every rod of the step at its after, no other changed
    RodFlags notYet{};  // rods of the step that do not show their after yet
    RodFlags outside{}; // rods outside the step that changed
};
StepCheck CheckStep(TAbacusKind kind, const ArithmeticStep &step, const RodWorths &atStart,
                    const AbacusRods &now);

// Whether the rods are on the way through a step from its start: every rod
// outside it as it began, every rod of it at its before, its after, half-way
// (its upper beads moved and not its lower ones, or the other way round),
// or, for a step on one rod, anything between before and after.
bool OnTheWay(TAbacusKind kind, const ArithmeticStep &step, const RodWorths &atStart,
              const RodWorths &now);
