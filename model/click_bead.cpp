#include "abacus.h"
#include "geometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace Geometry;

namespace {

// A press may come from anywhere, far outside the scene too; its offsets are
// taken in 64 bits so that none of them can overflow.
using Coord = std::int64_t;

// Each rod takes the presses from the left edge of its widest bead picture
// to the left edge of the next one.
constexpr int RodBandStart = RodLineOffset - Soroban::BeadLeft;

Coord RodUnder(Coord x, Coord frameLeft)
{
    return (x - frameLeft - RodBandStart) / RodPitch;
}

RodState PressSoroban(RodState rod, Coord y)
{
    using namespace Soroban;
    const std::int32_t v = rod.column;
    if (v >= 5 && y >= LoweredBandTop && y < LoweredBandBottom)
        return {v - 5, rod.upper};
    if (v < 5 && y >= RaisedBandTop && y < LoweredBandTop)
        return {v + 5, rod.upper};
    const std::int32_t raised = v % 5;
    const Coord row = (y - LowerBandTop) / Pitch;
    if (row < 0 || row > LowerBeads || raised < 0 || raised > LowerBeads || raised == row)
        return rod;
    // A digit near the top of 32 bits would go beyond them: such a rod,
    // which no input leaves, is left as it is.
    const Coord digit = 5 * Coord{v / 5} + row;
    if (digit > std::numeric_limits<std::int32_t>::max())
        return rod;
    return {static_cast<std::int32_t>(digit), rod.upper};
}

// A press above every bead would count a negative number of beads; it is on
// no bead, so it changes nothing.
RodState PressStschoty(RodState rod, Coord y)
{
    using namespace Stschoty;
    const std::int32_t v = rod.column;
    Coord counted = (y - TopUpPlace - BandShift) / Pitch;
    if (counted > v)
        counted = (y - TopLowPlace - BandShift) / Pitch + 1;
    if (counted < 0)
        return rod;
    return {static_cast<std::int32_t>(std::min<Coord>(counted, Beads)), rod.upper};
}

RodState PressEuropean(RodState rod, Coord y)
{
    using namespace European;
    const std::int32_t u = rod.upper;
    const Coord slot = (y - UpperBandTop) / Pitch + 1;
    switch (slot) {
    case 1: return {rod.column, u == 0 || u == 1 ? 2 : u};
    case 2: return {rod.column, u == 0 || u == 2 ? 1 : u};
    case 3: return {rod.column, u == 1 || u == 2 ? 0 : u};
    }
    const std::int32_t w = rod.column;
    const Coord lowerSlot = (y - LowerBandTop) / Pitch + 1;
    if (lowerSlot >= 1 && lowerSlot <= LowerBeads + 1 && w >= 0 && w <= LowerBeads &&
        w != lowerSlot - 1)
        return {static_cast<std::int32_t>(lowerSlot - 1), u};
    return rod;
}

} // namespace

RodState PressRod(TAbacusKind kind, RodState rod, std::int64_t y)
{
    switch (kind) {
    case akSoroban: return PressSoroban(rod, y);
    case akStschoty: return PressStschoty(rod, y);
    case akEuropean: return PressEuropean(rod, y);
    }
    return rod;
}

void ClickBead(TAbacusKind kind, int x, int y, int frameLeft)
{
    const Coord rodAt = RodUnder(x, frameLeft);
    if (rodAt < 1 || rodAt > RodCount)
        return;
    const int rod = static_cast<int>(rodAt);
    SetRod(rod, PressRod(kind, RodAt(rod), y));
}
