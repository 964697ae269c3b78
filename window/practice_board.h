#pragma once

#include "abacus.h"
#include "practice.h"

#include <QRect>
#include <QString>

#include <cstdint>

// The abacus as practice uses it: the board.
class PracticeBoard {
public:
    virtual ~PracticeBoard() = default;

    virtual TAbacusKind kind() const = 0;
    // Lays a number onto the rods, the field left as it is.
    virtual void showNumber(std::int64_t number) = 0;
    // The digit row, and the number in the field with it, shown or hidden.
    virtual void showDigitRow(bool shown) = 0;
    virtual void markWrong(const RodFlags &wrong) = 0;
    // Marks the rods of a step that are not there yet, after "Prüfen": not
    // wrong, only unfinished.
    virtual void markNotYet(const RodFlags &notYet) = 0;
    // Marks the rods of the step a pupil works on, or none.
    virtual void markStep(const RodFlags &step) = 0;
    // Where the drawn abacus ends on the screen: the x just right of its
    // frame. Right of it, nothing of the abacus shows.
    virtual int abacusRightOnScreen() const = 0;
    // Gives the abacus the keyboard, its window in front, on the rod given
    // (1 to 10), or where it was.
    virtual void takeKeyboard(int rod = 0) = 0;
    // While the rods hold a number for the pupil to read, no press, key or
    // screen reader moves a bead, and a screen reader learns nothing of the
    // number or a rod's worth, only the beads.
    virtual void setReadingTask(bool reading) = 0;
    // While numbers are flashed on the rods, a screen reader is told nothing
    // of the abacus, so that it never speaks over them; told again, it
    // hears what changed since.
    virtual void keepQuiet(bool quiet) = 0;
    // While practice shows a step, the pupil's presses, keys and a screen
    // reader's values move no bead; its own presses do, as the pupil's would.
    virtual void holdBeads(bool held) = 0;
    // A press on the rod at a height of the drawing surface, as the pupil's:
    // drawn, recorded for undo and told as a move.
    virtual void pressBead(int rod, int y) = 0;
    // What the rods say to a screen reader of the step a pupil works on:
    // told as it changes, heard on each rod; empty where none.
    virtual void setStepText(const QString &text) = 0;
};

// The abacus window's own controls as practice uses them.
class PracticeForm {
public:
    virtual ~PracticeForm() = default;

    // Takes the field, the animation button and the kind buttons away from
    // the user, so that they neither give a task's number away nor change
    // the rods; a count that runs stops. Or gives them back.
    virtual void lockControls(bool locked) = 0;
    // Lays the field's number onto the rods again, as typing it does.
    virtual void layFieldNumber() = 0;
    // Where the bar of controls begins on the screen: a window that ends
    // above it covers none of them.
    virtual int barTopOnScreen() const = 0;
    // The window with its frame, where it is placed: given back from full
    // screen, it has its frame again before the window manager has drawn it.
    virtual QRect outerGeometry() const = 0;
};
