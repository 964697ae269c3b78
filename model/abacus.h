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
