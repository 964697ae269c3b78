#pragma once

#include "abacus.h"
#include "bead_history.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

// Practising with the abacus: rounds of tasks, the check of an answer or of
// the rods a pupil set, and the fewest presses that would have set them.

enum class Exercise {
    Read,       // the pupil reads the number off the beads, the digits hidden
    Flash,      // the same, the beads shown only for a moment
    Set,        // the pupil sets the number, given in digits, on the rods
    Arithmetic, // the pupil adds or subtracts on the rods, step by step
    Chain,      // the pupil adds a chain of numbers flashed, in the head
};

constexpr int TasksInRound = 10;

// Rods picked out, by rod number 1 to 10.
using RodFlags = std::array<bool, RodCount + 1>;

// Whole numbers at random from one generator, seeded once.
class PracticeNumbers {
public:
    explicit PracticeNumbers(std::uint64_t seed) : engine_(seed) {}
    // A seed of the system's randomness.
    static std::uint64_t RandomSeed();

    // A number of exactly that many digits, 1 to 18: its first digit is never 0.
    std::int64_t number(int digits);

private:
    std::mt19937_64 engine_;
};

// The rods whose digit an answer got wrong, the answer's last digit read
// against the units rod; an answer is digits only. Places the answer does
// not reach count as 0.
RodFlags WrongDigits(TAbacusKind kind, std::int64_t target, std::string_view answer);

// Whether the answer, digits only, is the target.
bool AnswerIsRight(std::int64_t target, std::string_view answer);

// The rods whose beads are not worth the target's digit in their place.
// Rods beyond the target's digits must be worth 0; the schoty's quarter
// wire takes no part.
RodFlags WrongRods(TAbacusKind kind, std::int64_t target, const AbacusRods &rods);

// The fewest presses that take a rod from its state to beads worth the
// given amount: a shortest path over the rod's states, each press at any
// height of the drawing surface moving beads by the press rules. Nothing
// where no presses reach it, or where the rod lies so far outside the
// values beads show that only very many would.
std::optional<int> FewestPresses(TAbacusKind kind, RodState from, std::int64_t worth);

// The presses themselves, in order, each a height on the drawing surface
// at the rod: what shows a pupil how beads are moved.
std::optional<std::vector<int>> PressPath(TAbacusKind kind, RodState from, std::int64_t worth);
// The same to the very beads of a state: an upper bead and five lower ones,
// not two upper beads.
std::optional<std::vector<int>> PressPath(TAbacusKind kind, RodState from, RodState to);

// The same for every counting rod of the abacus, to the target's digits.
std::optional<int> FewestPresses(TAbacusKind kind, const AbacusRods &from, std::int64_t target);

// The beads a pupil counts on a rod: on the European abacus and the soroban
// the upper beads (each worth five) and the lower ones at the beam; on the
// schoty the beads pushed over, as lower ones.
struct BeadsAtBeam {
    int upper = 0;
    int lower = 0;
    bool operator==(const BeadsAtBeam &) const = default;
};
BeadsAtBeam BeadsAt(TAbacusKind kind, RodState rod);

// The moves of a pupil setting a number: presses and bead keys (undo and
// redo among them), which the fewest presses measure; and digits laid whole,
// by a digit key or a screen reader's value, which no press count measures.
enum class MoveKind { Beads, Digit };
struct MoveTally {
    int beadMoves = 0;
    int digitsLaid = 0;
    void count(MoveKind kind) { ++(kind == MoveKind::Beads ? beadMoves : digitsLaid); }
};

// What a task done adds to its round beyond right or not: whether help did
// part of it, and the pupil's moves against the fewest, where the exercise
// counts them.
struct TaskTally {
    bool helped = false;
    std::optional<int> moves;
    std::optional<int> fewestMoves;
};

// Ten tasks of one exercise, each a number of the same count of digits,
// taken in turn; each is checked once.
class PracticeRound {
public:
    PracticeRound(Exercise exercise, int digits, PracticeNumbers &numbers);
    // A round of the numbers given, one per task.
    PracticeRound(Exercise exercise, int digits, std::vector<std::int64_t> numbers);

    Exercise exercise() const { return exercise_; }
    int digits() const { return digits_; }
    // The task open now, counted from 1, and its number.
    int task() const { return task_; }
    std::int64_t number() const { return numbers_[task_ - 1]; }
    bool checked() const { return checked_; }
    // Whether the last task has been checked.
    bool over() const { return task_ == TasksInRound && checked_; }
    int right() const { return right_; }
    // The tasks checked or skipped so far.
    int done() const { return task_ - (checked_ ? 0 : 1); }
    // Of them, the tasks done with help; the moves summed over the tasks
    // that counted them, and the fewest where every one of those knew it.
    int helped() const { return helped_; }
    std::optional<int> moves() const { return moves_; }
    std::optional<int> fewestMoves() const { return movesCounted_ ? fewestMoves_ : std::nullopt; }

    // Counts the open task right or wrong, with its tally; once.
    void check(bool right, const TaskTally &tally = {});
    // Opens the next task, once the open one is checked; false at the end.
    bool next();

private:
    Exercise exercise_;
    int digits_;
    std::vector<std::int64_t> numbers_;
    int task_ = 1;
    bool checked_ = false;
    int right_ = 0;
    int helped_ = 0;
    std::optional<int> moves_, fewestMoves_;
    bool movesCounted_ = true; // false once a task counted moves without the fewest
};
