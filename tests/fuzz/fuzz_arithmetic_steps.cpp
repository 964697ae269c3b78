// The steps of any task on any kind, in either order: a task that does not
// fit has none; otherwise each step starts where the one before left its
// rods, changes only the rods it names, keeps every rod within what it may
// hold for a moment (10, or 9 on the soroban), and the last leaves the
// result's digits.

#include "arithmetic_steps.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

std::array<int, RodCount + 1> RodsOf(TAbacusKind kind, std::int64_t number)
{
    std::array<int, RodCount + 1> rods{};
    for (int place = 0; place < DigitsOn(kind); ++place, number /= 10)
        rods[RodOfPlace(kind, place)] = static_cast<int>(number % 10);
    return rods;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const TAbacusKind kind = input.PickValueInArray({akEuropean, akSoroban, akStschoty});
    const auto operation = input.PickValueInArray({Operation::Plus, Operation::Minus});
    const auto order = input.PickValueInArray({PlaceOrder::UnitsFirst, PlaceOrder::HighestFirst});
    const std::int64_t first = input.ConsumeIntegralInRange<std::int64_t>(-2, 20000000000);
    const std::int64_t second = input.ConsumeIntegralInRange<std::int64_t>(-2, 20000000000);
    const auto steps = ArithmeticSteps(kind, first, second, operation, order);
    if (!TaskFits(kind, first, second, operation)) {
        Require(steps.empty());
        return 0;
    }
    const int most = kind == akSoroban ? 9 : 10;
    auto rods = RodsOf(kind, first);
    for (const ArithmeticStep &step : steps) {
        Require(!step.rods.empty());
        for (const RodChange &rod : step.rods) {
            Require(rod.rod >= 1 && rod.rod <= RodCount && Counts(kind, rod.rod));
            Require(rods[rod.rod] == rod.before);
            Require(rod.after >= 0 && rod.after <= most);
            rods[rod.rod] = rod.after;
        }
    }
    Require(rods == RodsOf(kind, operation == Operation::Plus ? first + second : first - second));
    return 0;
}
