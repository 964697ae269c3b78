#include "abacus.h"
#include "geometry.h"

#include <algorithm>
#include <cstdint>

using namespace Geometry;

namespace {

// A press may come from anywhere, far outside the scene too; its offsets are
// taken in 64 bits so that none of them can overflow.
using Coord = std::int64_t;

// Each rod takes the presses from the left edge of its widest bead picture
// to the left edge of the next one.
constexpr int RodBandStart = RodLineOffset - Soroban::BeadLeft;

Coord RodAt(Coord x, Coord frameLeft)
{
    return (x - frameLeft - RodBandStart) / RodPitch;
}

void ClickSoroban(int rod, Coord y)
{
    using namespace Soroban;
    const std::int32_t v = Column[rod];
    if (v >= 5 && y >= LoweredBandTop && y < LoweredBandBottom) {
        Column[rod] = v - 5;
        return;
    }
    if (v < 5 && y >= RaisedBandTop && y < LoweredBandTop) {
        Column[rod] = v + 5;
        return;
    }
    const std::int32_t raised = v % 5;
    const Coord row = (y - LowerBandTop) / Pitch;
    if (row >= 0 && row <= LowerBeads && raised >= 0 && raised <= LowerBeads && raised != row)
        Column[rod] = 5 * (v / 5) + static_cast<std::int32_t>(row);
}

// A press above every bead would count a negative number of beads; it is on
// no bead, so it changes nothing.
void ClickStschoty(int rod, Coord y)
{
    using namespace Stschoty;
    const std::int32_t v = Column[rod];
    Coord counted = (y - TopUpPlace - BandShift) / Pitch;
    if (counted > v)
        counted = (y - TopLowPlace - BandShift) / Pitch + 1;
    if (counted >= 0)
        Column[rod] = static_cast<std::int32_t>(std::min<Coord>(counted, Beads));
}

void ClickEuropean(int rod, Coord y)
{
    using namespace European;
    const std::int32_t u = Upper[rod];
    const Coord slot = (y - UpperBandTop) / Pitch + 1;
    switch (slot) {
    case 1:
        if (u == 0 || u == 1)
            Upper[rod] = 2;
        return;
    case 2:
        if (u == 0 || u == 2)
            Upper[rod] = 1;
        return;
    case 3:
        if (u == 1 || u == 2)
            Upper[rod] = 0;
        return;
    }
    const std::int32_t w = Column[rod];
    const Coord lowerSlot = (y - LowerBandTop) / Pitch + 1;
    if (lowerSlot >= 1 && lowerSlot <= LowerBeads + 1 && w >= 0 && w <= LowerBeads &&
        w != lowerSlot - 1)
        Column[rod] = static_cast<std::int32_t>(lowerSlot - 1);
}

} // namespace

void ClickBead(TAbacusKind kind, int x, int y, int frameLeft)
{
    const Coord rodAt = RodAt(x, frameLeft);
    if (rodAt < 1 || rodAt > RodCount)
        return;
    const int rod = static_cast<int>(rodAt);
    switch (kind) {
    case akSoroban: return ClickSoroban(rod, y);
    case akStschoty: return ClickStschoty(rod, y);
    case akEuropean: return ClickEuropean(rod, y);
    }
}
