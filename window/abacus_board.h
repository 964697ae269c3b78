#pragma once

#include <QRect>
#include <QString>

// The abacus window as the abacus's accessible rods see it: which rod the
// keyboard is on, which rods practice found wrong, and a way to set a rod
// that goes through the window's own handling, as a digit key does.
class AbacusBoard {
public:
    virtual ~AbacusBoard() = default;

    virtual int currentRod() const = 0;
    // Whether the abacus has the keyboard, so that its current rod does.
    virtual bool abacusFocused() const = 0;
    virtual bool markedWrong(int rod) const = 0;
    // Whether practice found the rod of a step not there yet.
    virtual bool markedNotYet(int rod) const = 0;
    // The part of the drawing surface that shows the rod, its label and
    // marks: its strip as far as the surface shows it.
    virtual QRect rodRect(int rod) const = 0;
    // Whether the rod belongs to the step of a sum a pupil works on.
    virtual bool markedStep(int rod) const = 0;
    // Whether the rods hold a number a pupil is to read off the beads: then
    // nothing a screen reader reads or hears carries the number or a rod's
    // worth, and each rod tells its beads instead.
    virtual bool numberSecret() const = 0;
    // The step of a sum a pupil works on, in words, with what went wrong in
    // it; empty where there is none.
    virtual QString stepText() const = 0;
    // Lays the worth onto the rod as a digit key does; false, with nothing
    // changed, where the rod cannot hold it.
    virtual bool layWorth(int rod, int worth) = 0;
};
