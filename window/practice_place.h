#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

// Where the practice window stands beside the abacus window, both with the
// window manager's frames: no bead, rod or digit of the abacus covered,
// both title bars on the screen, and the two windows' tops in line.
struct PracticePlace {
    QPoint board;   // the abacus window's outer top-left corner
    QRect practice; // the practice window, frame included
    bool narrow = false;
};

// Right of the abacus window where the screen's free area has room for the
// practice window laid out wide, else left of it. Where the free area is
// wide enough for both side by side but neither side has room, the abacus
// window moves over to make it. On a screen narrower than both, the abacus
// window moves to the free area's left edge and the practice window, laid
// out narrow, one control under another, fills the room right of the
// abacus's drawn frame; it may cover the abacus window's right margin and
// bar. `abacusRight` is how far right of the abacus window's outer left
// edge the drawn frame ends; `narrowHeight` gives the outer height of the
// window laid out narrow at an outer width.
PracticePlace PlacePractice(const QRect &board, int abacusRight, const QRect &free, QSize wide,
                            const std::function<int(int)> &narrowHeight);
