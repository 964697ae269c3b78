#include "bead_keys.h"

#include "geometry.h"

namespace {

using Place = std::optional<std::int64_t>;

// A press in the middle of the bead picture whose top edge is given.
template <int BeadHeight> Place On(std::int64_t top)
{
    return top + BeadHeight / 2;
}

bool Within(std::int32_t value, std::int32_t least, std::int32_t most)
{
    return value >= least && value <= most;
}

// Slots are counted from the top, from 1; the gap of the lower deck lies in
// slot Column + 1, that of the upper deck in slot 3 - Upper.
Place EuropeanPress(RodState rod, BeadKey key)
{
    using namespace Geometry::European;
    const auto lower = [](int slot) { return On<BeadHeight>(LowerSlotTop + Pitch * (slot - 1)); };
    const auto upper = [](int slot) { return On<BeadHeight>(UpperSlotTop + Pitch * (slot - 1)); };
    const std::int32_t raised = rod.column, lowered = rod.upper;
    switch (key) {
    case BeadKey::Up: return Within(raised, 0, LowerBeads - 1) ? lower(raised + 2) : Place();
    case BeadKey::Down: return Within(raised, 1, LowerBeads) ? lower(raised) : Place();
    case BeadKey::PageUp: return Within(lowered, 0, UpperBeads - 1) ? upper(2 - lowered) : Place();
    case BeadKey::PageDown: return Within(lowered, 1, UpperBeads) ? upper(4 - lowered) : Place();
    }
    return {};
}

// Lower slots are counted from the top, from 0; the gap lies in slot
// digit mod 5. The upper bead stands raised, or lowered a pitch further down.
Place SorobanPress(RodState rod, BeadKey key)
{
    using namespace Geometry::Soroban;
    if (!Within(rod.column, 0, 9))
        return {};
    const auto lower = [](int slot) { return On<BeadHeight>(LowerSlotTop + Pitch * slot); };
    const int raised = rod.column % 5;
    const bool lowered = rod.column >= 5;
    switch (key) {
    case BeadKey::Up: return raised < LowerBeads ? lower(raised + 1) : Place();
    case BeadKey::Down: return raised > 0 ? lower(raised - 1) : Place();
    case BeadKey::PageUp: return lowered ? Place() : On<BeadHeight>(UpperSlotTop);
    case BeadKey::PageDown: return lowered ? On<BeadHeight>(UpperSlotTop + Pitch) : Place();
    }
    return {};
}

// Beads are counted from the bottom, from 1; the counted ones are the
// Column top ones, lifted above their low places.
Place StschotyPress(RodState rod, BeadKey key)
{
    using namespace Geometry::Stschoty;
    const std::int32_t counted = rod.column;
    if (!Within(counted, 0, Beads))
        return {};
    const auto low = [](int bead) { return On<BeadHeight>(LowestPlace - Pitch * (bead - 1)); };
    const auto up = [&](int bead) { return *low(bead) - Lift; };
    const int highestLow = Beads - counted, lowestCounted = highestLow + 1;
    constexpr int Five = 5;
    switch (key) {
    case BeadKey::Up: return highestLow >= 1 ? low(highestLow) : Place();
    case BeadKey::Down: return counted >= 1 ? up(lowestCounted) : Place();
    case BeadKey::PageUp: return highestLow >= Five ? low(highestLow - Five + 1) : Place();
    case BeadKey::PageDown: return counted >= Five ? up(lowestCounted + Five - 1) : Place();
    }
    return {};
}

} // namespace

std::optional<std::int64_t> BeadKeyPress(TAbacusKind kind, RodState rod, BeadKey key)
{
    switch (kind) {
    case akEuropean: return EuropeanPress(rod, key);
    case akSoroban: return SorobanPress(rod, key);
    case akStschoty: return StschotyPress(rod, key);
    }
    return {};
}
