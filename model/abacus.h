#pragma once

#include <array>
#include <cstdint>
#include <optional>

enum TAbacusKind { akEuropean, akSoroban, akStschoty };

constexpr int RodCount = 10;

// Ten bead values, one per rod; rod 1 is the leftmost and highest place.
class Rods {
public:
    std::int32_t &operator[](int rod) { return values_.at(rod - 1); }
    std::int32_t operator[](int rod) const { return values_.at(rod - 1); }
    void fill(std::int32_t value) { values_.fill(value); }
    bool operator==(const Rods &) const = default;

private:
    std::array<std::int32_t, RodCount> values_{};
};

// The one abacus of the program, shared by the window, the drawing and the
// animation, and touched only from the user-interface thread.
extern TAbacusKind Kind;
extern Rods Column;
extern Rods Upper;

// Lays a number onto the rods, the units on rod 10; what does not fit is dropped.
void SetNumber(TAbacusKind kind, std::int64_t value);

// The figures written above the rods. Label 0 stands left of rod 1 (European
// abacus only); a rod without a label has none.
struct DigitLabels {
    std::array<std::optional<std::int32_t>, RodCount + 1> label;
};

// Reads the rods back; the schoty leaves its carries in Upper.
DigitLabels DigitRow(TAbacusKind kind);

// A press at scene point (x, y) moves the pressed bead and those between it and
// the gap across the gap. Changes at most one value of the state.
void ClickBead(TAbacusKind kind, int x, int y, int frameLeft);

// The two values of one rod.
struct RodState {
    std::int32_t column = 0;
    std::int32_t upper = 0;
    bool operator==(const RodState &) const = default;
};

RodState RodAt(int rod);
void SetRod(int rod, RodState state);

// A press at height y on a rod of the given state: the state it leaves, by
// the same rules as ClickBead.
RodState PressRod(TAbacusKind kind, RodState rod, std::int64_t y);

// The rods that count on a kind: all ten, or all but the schoty's quarter wire.
bool Counts(TAbacusKind kind, int rod);
// How many digits the kind's rods hold: ten, or nine on the schoty.
int DigitsOn(TAbacusKind kind);
// The rod that holds a decimal place (0 the units) on a kind, or 0 where
// none does.
int RodOfPlace(TAbacusKind kind, int place);

// What the beads on a rod are worth: on the European abacus each upper bead
// counts five.
std::int64_t RodWorth(TAbacusKind kind, RodState rod);
// What the beads on a rod of the abacus are worth now; the schoty's quarter
// wire counts nothing.
std::int64_t RodWorth(TAbacusKind kind, int rod);

// The worths the beads of a rod can make: 0 to 15 on the European abacus, 0
// to 9 on the soroban, 0 to 10 on a wire of the schoty, and only 0 on its
// quarter wire.
struct WorthRange {
    int least = 0;
    int most = 0;
    bool holds(std::int64_t worth) const { return worth >= least && worth <= most; }
};
WorthRange RodWorthRange(TAbacusKind kind, int rod);

// Lays a worth onto one rod as SetNumber lays a digit: on the European abacus
// a five is five lower beads, six to nine take one upper bead and ten to
// fifteen both. The other rods stay as they are.
void LayWorth(TAbacusKind kind, int rod, int worth);
