// Practice's checks and its fewest presses for any kind, any rod values,
// any target and any answer: nothing crashes or overflows, the fewest
// presses from a rod's state to its own worth are none, and an answer that
// is right leaves no rod marked wrong.

#include "practice.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

bool AnyWrong(const RodFlags &wrong)
{
    for (const bool flag : wrong)
        if (flag)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const TAbacusKind kind = input.PickValueInArray({akEuropean, akSoroban, akStschoty});
    AbacusRods rods;
    for (int rod = 1; rod <= RodCount; ++rod) {
        rods.column[rod] = input.ConsumeIntegral<std::int32_t>();
        rods.upper[rod] = input.ConsumeIntegral<std::int32_t>();
    }
    const std::int64_t target = input.ConsumeIntegral<std::int64_t>();
    const std::string answer = input.ConsumeRandomLengthString(24);

    WrongRods(kind, target, rods);
    const RodFlags wrong = WrongDigits(kind, target, answer);
    if (AnswerIsRight(target, answer))
        Require(!AnyWrong(wrong));

    const int rod = input.ConsumeIntegralInRange(1, RodCount);
    const RodState state{rods.column[rod], rods.upper[rod]};
    Require(FewestPresses(kind, state, RodWorth(kind, state)) == 0);
    const auto fewest = FewestPresses(kind, state, input.ConsumeIntegral<std::int64_t>());
    Require(!fewest || *fewest >= 0);
    const auto whole = FewestPresses(kind, rods, target);
    Require(!whole || *whole >= 0);
    return 0;
}
