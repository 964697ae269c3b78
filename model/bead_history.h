#pragma once

#include "abacus.h"

#include <cstddef>
#include <deque>
#include <optional>

// The values of all ten rods.
struct AbacusRods {
    Rods column;
    Rods upper;
    bool operator==(const AbacusRods &) const = default;

    RodState at(int rod) const { return {column[rod], upper[rod]}; }
    static AbacusRods now() { return {Column, Upper}; }
    void lay() const
    {
        Column = column;
        Upper = upper;
    }
};

// The bead moves made since a number was last laid, in order, for undo and
// redo: each step the rods before and after it. The oldest steps go once
// there are more than Limit.
class BeadHistory {
public:
    static constexpr std::size_t Limit = 5000;

    // A move from one state of the rods to another; it ends any redo.
    void record(const AbacusRods &before, const AbacusRods &after);
    void clear();
    // The rods as they were before the last step, or after the next one
    // undone; nothing where there is none.
    std::optional<AbacusRods> undo();
    std::optional<AbacusRods> redo();
    std::size_t steps() const { return done_.size(); }

private:
    struct Step {
        AbacusRods before, after;
    };
    std::deque<Step> done_, undone_;
};
