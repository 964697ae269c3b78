/*
 * Holds the state of the abacus and translates between numbers, rod values and the figures above
 * the rods. Column carries the main value of each rod, while the meaning of Upper depends on the
 * kind: upper beads on the European abacus, carries on the schoty, unused by the soroban's
 * arithmetic. The schoty's carries are refreshed only when DigitRow is called, so they lag behind
 * Column until then.
 */
#include "abacus.h"

#include "geometry.h"

TAbacusKind Kind = akEuropean;
Rods Column;
Rods Upper;

namespace {

// The schoty's counting rods from the units leftward; the quarter wire counts for nothing.
constexpr std::array<int, 9> StschotyRodsFromUnits = {10, 9, 8, 6, 5, 4, 3, 2, 1};

// A digit of a number, also a negative one, and the worths a rod can hold.
void LayEuropean(int rod, std::int32_t worth)
{
    constexpr std::int32_t Five = 5;
    // 5 gives upper 0 and column 5, 7 gives 1 and 2, 10 gives 2 and 0, 15 gives 2 and 5. A
    // negative digit stays whole in the column: -3 gives 0 and -3.
    Upper[rod] = worth <= Five ? 0 : worth < 2 * Five ? 1 : 2;
    Column[rod] = worth - Five * Upper[rod];
}

void SetEuropean(std::int64_t value)
{
    for (int rod = RodCount; rod >= 1; --rod) {
        // The remainder keeps the sign of the value, so -27 lays -7 on rod 10 and -2 on rod 9.
        LayEuropean(rod, static_cast<std::int32_t>(value % 10));
        value /= 10;
    }
}

void SetSoroban(std::int64_t value)
{
    for (int rod = RodCount; rod >= 1; --rod) {
        Column[rod] = static_cast<std::int32_t>(value % 10);
        value /= 10;
    }
}

void SetStschoty(std::int64_t value)
{
    // Rod 7 is not in the list and keeps its value.
    for (int rod : StschotyRodsFromUnits) {
        Column[rod] = static_cast<std::int32_t>(value % 10);
        value /= 10;
    }
}

// The sums below are taken in 64 bits so that no rod value, however odd, can
// overflow them; every result is again within 32 bits.
DigitLabels EuropeanRow()
{
    DigitLabels row;
    std::int64_t carry = 0;
    for (int rod = RodCount; rod >= 1; --rod) {
        // With both upper and five lower beads on rod 10 the total is 15: the label reads 5 and 1
        // goes on to rod 9.
        const std::int64_t total = 5 * std::int64_t{Upper[rod]} + Column[rod] + carry;
        row.label[rod] = static_cast<std::int32_t>(total % 10);
        carry = total / 10;
    }
    row.label[0] = static_cast<std::int32_t>(carry);
    return row;
}

DigitLabels SorobanRow()
{
    DigitLabels row;
    for (int rod = 1; rod <= RodCount; ++rod)
        row.label[rod] = Column[rod];
    return row;
}

// A rod with all ten beads up reads 0 and carries one to the next counting rod.
DigitLabels StschotyRow()
{
    // Rod 10 receives no carry in the loop, so an old value left there would be added to the
    // units.
    Upper.fill(0);
    for (std::size_t i = 0; i + 1 < StschotyRodsFromUnits.size(); ++i) {
        const int rod = StschotyRodsFromUnits[i];
        const int next = StschotyRodsFromUnits[i + 1];
        // Going from the units leftward matters, since each carry includes the one stored just
        // before: 10 on rod 10 and 9 on rod 9 give rod 9 a carry of 1, a sum of 10, and so rod 8 a
        // carry of 1. A carry out of rod 1 is dropped.
        Upper[next] = static_cast<std::int32_t>((std::int64_t{Upper[rod]} + Column[rod]) / 10);
    }
    DigitLabels row;
    for (int rod : StschotyRodsFromUnits)
        row.label[rod] = static_cast<std::int32_t>((std::int64_t{Upper[rod]} + Column[rod]) % 10);
    return row;
}

} // namespace

void SetNumber(TAbacusKind kind, std::int64_t value)
{
    switch (kind) {
    case akEuropean: return SetEuropean(value);
    case akSoroban: return SetSoroban(value);
    case akStschoty: return SetStschoty(value);
    }
}

DigitLabels DigitRow(TAbacusKind kind)
{
    switch (kind) {
    case akEuropean: return EuropeanRow();
    case akSoroban: return SorobanRow();
    case akStschoty: return StschotyRow();
    }
    return {};
}

RodState RodAt(int rod)
{
    return {Column[rod], Upper[rod]};
}

void SetRod(int rod, RodState state)
{
    Column[rod] = state.column;
    Upper[rod] = state.upper;
}

bool Counts(TAbacusKind kind, int rod)
{
    // The range test lets RodWorth answer 0 for a rod outside 1 to 10, where Rods would throw.
    return rod >= 1 && rod <= RodCount &&
           (kind != akStschoty || rod != Geometry::Stschoty::QuarterWire);
}

int DigitsOn(TAbacusKind kind)
{
    return kind == akStschoty ? int(StschotyRodsFromUnits.size()) : RodCount;
}

int RodOfPlace(TAbacusKind kind, int place)
{
    if (place < 0 || place >= DigitsOn(kind))
        return 0;
    // Place 3 is rod 6 on the schoty, which skips rod 7, and rod 7 on the other kinds.
    return kind == akStschoty ? StschotyRodsFromUnits[place] : RodCount - place;
}

std::int64_t RodWorth(TAbacusKind kind, RodState rod)
{
    // Upper is left out for the other kinds, as on the schoty it holds carries, not beads.
    return kind == akEuropean ? 5 * std::int64_t{rod.upper} + rod.column : rod.column;
}

std::int64_t RodWorth(TAbacusKind kind, int rod)
{
    return Counts(kind, rod) ? RodWorth(kind, RodAt(rod)) : 0;
}

WorthRange RodWorthRange(TAbacusKind kind, int rod)
{
    if (!Counts(kind, rod))
        return {0, 0};
    switch (kind) {
    // Five lower beads and two upper ones at five each make 15.
    case akEuropean: return {0, 15};
    case akSoroban: return {0, 9};
    case akStschoty: return {0, 10};
    }
    return {};
}

void LayWorth(TAbacusKind kind, int rod, int worth)
{
    if (kind == akEuropean)
        LayEuropean(rod, worth);
    else
        Column[rod] = worth;
}
