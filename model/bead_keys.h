#pragma once

#include "abacus.h"

#include <cstdint>
#include <optional>

// The keys that move beads on one rod, alike on every kind: Up and Down move
// one bead, Page Up and Page Down five, toward the count or away from it.
// - European abacus and soroban: Up pushes the next lower bead up to the
//   beam, Down lets the lowest one at the beam drop; Page Up lowers the next
//   upper bead onto the beam, Page Down lifts the one nearest the beam away.
// - Schoty: Up lifts the next bead, Down lets the lowest counted bead drop;
//   Page Up lifts the next five beads at once, Page Down lets five drop.
enum class BeadKey { Up, Down, PageUp, PageDown };

// Where a press moves the beads the key moves: the height of a press on
// that bead, inside its picture. Nothing where the key has no bead to move,
// or the rod holds values no bead stands for.
std::optional<std::int64_t> BeadKeyPress(TAbacusKind kind, RodState rod, BeadKey key);
