#pragma once

#include "abacus.h"
#include "arithmetic_steps.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>

// Tasks of adding and subtracting: at random, as a round's settings ask,
// or as a teacher types them.

struct ArithmeticTask {
    std::int64_t first = 0;
    std::int64_t second = 0;
    Operation operation = Operation::Plus;
    bool operator==(const ArithmeticTask &) const = default;
};

// Which operations a round asks for.
enum class Operations { Plus, Minus, Both };
// Whether its tasks cross a ten: either way, never, or at least once.
enum class TenCrossing { Mixed, Without, With };

// Whether a task crosses a ten in any of its steps (worked units first).
bool TaskCrossesTen(TAbacusKind kind, const ArithmeticTask &task);

// Whether the settings allow any task: no difference of one digit crosses
// a ten, as the second number has no more digits than the first.
bool TasksPossible(Operations operations, TenCrossing crossing, int digits);

// Tasks at random from one generator, seeded once: the first number of
// exactly the digits asked, never starting with 0; the second of at most as
// many, never 0; a difference never negative, a sum that fits the kind.
class ArithmeticTasks {
public:
    explicit ArithmeticTasks(std::uint64_t seed) : engine_(seed) {}

    // Nothing where the settings allow no task.
    std::optional<ArithmeticTask> next(TAbacusKind kind, Operations operations,
                                       TenCrossing crossing, int digits);

private:
    std::int64_t number(int digits);
    std::optional<ArithmeticTask> without(TAbacusKind kind, Operation operation, int digits);
    std::mt19937_64 engine_;
};

// A task as a teacher types it: "347 + 85", "347+85", "64 - 28", "64 − 28"
// (U+2212) or "64 – 28" (U+2013), blanks around the numbers and the sign
// allowed, thousands grouped by a point or a space ("1.000 + 5", "1 000 +
// 5"), and the line's end a paste brings.
// Throws UserError with the message to show where the text is no such task
// or its result does not fit the kind.
ArithmeticTask ParseTask(std::string_view text, TAbacusKind kind);
