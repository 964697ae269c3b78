// Random sequences of laying numbers, presses anywhere (also far outside the
// scene), bead keys, digit keys and reading the digit row, for all three
// kinds. A press changes at most one value of the state; a bead key that
// moves anything changes its rod's worth by one or five; a laid number or
// digit reads back; and as long as only non-negative numbers, presses and
// keys have come, the state stays within the model's ranges.

#include "abacus.h"
#include "bead_keys.h"
#include "geometry.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

constexpr std::int32_t LargestColumn[] = {5, 9, 10}; // by kind
constexpr std::int32_t LargestUpper = 2;
constexpr int StschotyQuarterRod = 7;

bool Within(std::int32_t value, std::int32_t largest)
{
    return value >= 0 && value <= largest;
}

void RequireStateInRange(TAbacusKind kind)
{
    for (int rod = 1; rod <= RodCount; ++rod) {
        Require(Within(Column[rod], LargestColumn[kind]));
        Require(Within(Upper[rod], LargestUpper));
    }
}

void RequireRowInRange(TAbacusKind kind, const DigitLabels &row)
{
    Require(row.label[0].has_value() == (kind == akEuropean));
    if (row.label[0])
        Require(Within(*row.label[0], 1));
    for (int rod = 1; rod <= RodCount; ++rod) {
        const bool labelled = kind != akStschoty || rod != StschotyQuarterRod;
        Require(row.label[rod].has_value() == labelled);
        if (labelled)
            Require(Within(*row.label[rod], 9));
    }
    if (kind == akStschoty)
        for (int rod = 1; rod <= RodCount; ++rod)
            Require(Within(Upper[rod], 1)); // carries
}

// The digit row of a freshly laid number shows its last digits.
void RequireReadsBack(TAbacusKind kind, std::int64_t value)
{
    const DigitLabels row = DigitRow(kind);
    if (kind == akEuropean)
        Require(row.label[0] == 0);
    for (int rod = RodCount; rod >= 1; --rod) {
        if (kind == akStschoty && rod == StschotyQuarterRod)
            continue;
        Require(row.label[rod] == value % 10);
        value /= 10;
    }
}

int ChangedValues(const Rods &column, const Rods &upper)
{
    int changed = 0;
    for (int rod = 1; rod <= RodCount; ++rod)
        changed += (Column[rod] != column[rod]) + (Upper[rod] != upper[rod]);
    return changed;
}

enum Step { Lay, Press, ReadRow, SwitchKindOnly, BeadKeyStep, DigitKey };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // As the window starts: nothing on the rods, then 0 on the European abacus.
    TAbacusKind kind = akEuropean;
    Column.fill(0);
    Upper.fill(0);
    SetNumber(kind, 0);
    bool reachable = true; // by non-negative numbers and presses only

    while (input.remaining_bytes() > 0) {
        switch (
            input.PickValueInArray({Lay, Press, ReadRow, SwitchKindOnly, BeadKeyStep, DigitKey})) {
        case Lay: {
            kind = input.PickValueInArray({akEuropean, akSoroban, akStschoty});
            const auto value = input.ConsumeIntegral<std::int64_t>();
            SetNumber(kind, value);
            RequireReadsBack(kind, value);
            reachable = reachable && value >= 0; // a negative rod value can stay behind
            break;
        }
        case Press: {
            const Rods column = Column, upper = Upper;
            const int frameLeft = input.ConsumeBool() ? Geometry::FrameLeft(Geometry::SurfaceWidth)
                                                      : input.ConsumeIntegral<int>();
            const int x = input.ConsumeIntegral<int>();
            const int y = input.ConsumeIntegral<int>();
            ClickBead(kind, x, y, frameLeft);
            Require(ChangedValues(column, upper) <= 1);
            break;
        }
        case ReadRow: {
            const DigitLabels row = DigitRow(kind);
            if (reachable)
                RequireRowInRange(kind, row);
            break;
        }
        case BeadKeyStep: { // as the window presses the bead a key moves
            const int rod = input.ConsumeIntegralInRange(1, RodCount);
            const BeadKey key = input.PickValueInArray(
                {BeadKey::Up, BeadKey::Down, BeadKey::PageUp, BeadKey::PageDown});
            const std::int64_t worth = RodWorth(kind, RodAt(rod));
            const Rods column = Column, upper = Upper;
            if (const auto y = BeadKeyPress(kind, RodAt(rod), key)) {
                const int frameLeft = Geometry::FrameLeft(Geometry::SurfaceWidth);
                ClickBead(kind, Geometry::RodX(frameLeft, rod), static_cast<int>(*y), frameLeft);
                const std::int64_t change = RodWorth(kind, RodAt(rod)) - worth;
                Require(change == 1 || change == -1 || change == 5 || change == -5);
            }
            Require(ChangedValues(column, upper) <= 1);
            break;
        }
        case DigitKey: {
            const int rod = input.ConsumeIntegralInRange(1, RodCount);
            const int digit = input.ConsumeIntegralInRange(0, 9);
            LayWorth(kind, rod, digit);
            Require(RodWorth(kind, RodAt(rod)) == digit);
            break;
        }
        case SwitchKindOnly: // a kind chosen while the field holds no number
            kind = input.PickValueInArray({akEuropean, akSoroban, akStschoty});
            reachable = false;
            break;
        }
        if (reachable)
            RequireStateInRange(kind);
    }
    return 0;
}
