/*
 * Keeps moves as before-and-after pairs on two stacks; undo shifts the newest from done_ to
 * undone_, redo shifts it back. The caller lays the returned rods.
 */
#include "bead_history.h"

void BeadHistory::record(const AbacusRods &before, const AbacusRods &after)
{
    // A press that moved nothing leaves redo available.
    if (before == after)
        return;
    undone_.clear();
    done_.push_back({before, after});
    if (done_.size() > Limit)
        done_.pop_front();
}

void BeadHistory::clear()
{
    done_.clear();
    undone_.clear();
}

std::optional<AbacusRods> BeadHistory::undo()
{
    if (done_.empty())
        return std::nullopt;
    undone_.push_back(done_.back());
    done_.pop_back();
    return undone_.back().before;
}

std::optional<AbacusRods> BeadHistory::redo()
{
    if (undone_.empty())
        return std::nullopt;
    done_.push_back(undone_.back());
    undone_.pop_back();
    return done_.back().after;
}
