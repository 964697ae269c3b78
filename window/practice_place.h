#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

// What the practice window needs, frame included: its size laid out wide,
// one control beside another; laid out narrow, one under another, the
// least width at which nothing is cut and the height at a width.
struct PracticeNeeds {
    QSize wide;
    int narrowWidth = 0;
    std::function<int(int)> narrowHeight;
};

// The abacus window, frame included, and how far right of its outer left
// edge the drawn abacus ends and how far below its outer top its bar of
// controls begins.
struct BoardWindow {
    QRect outer;
    int abacusRight = 0;
    int barTop = 0;
};

// Where the practice window stands, frame included, and how it is laid
// out; and where the abacus window's outer top-left corner goes.
struct PracticePlace {
    QPoint board;
    QRect practice;
    bool narrow = false;
};

// Beside the abacus window, both title bars on the screen and the two
// windows' tops in line, the practice window never covering a bead, rod or
// digit where the screen has room for that:
// - right of the abacus window where the free area has room for it laid
//   out wide, else left of it;
// - where the free area is wide enough for both side by side but neither
//   side has room, the abacus window moves over to make it;
// - on a screen narrower than both, the abacus window moves to the free
//   area's left edge and the practice window, laid out narrow, fills the
//   room right of the drawn abacus, over the window's right margin, which
//   holds no control of the bar;
// - where even that room is too small for it (a 4:3 projector of
//   1024 x 768), it stands over the abacus window's left part, over the
//   highest places, which practice uses least and which are the farthest
//   from the units every task starts at. It is as narrow as its contents
//   allow within the height above the bar, whose controls it never covers.
PracticePlace PlacePractice(const BoardWindow &board, const QRect &free,
                            const PracticeNeeds &needs);

// Full screen, at the screen's right edge and its top, laid out narrow: as
// wide as the room right of the abacus drawn `abacusWidth` wide, or as its
// contents need where that is less, and no taller than the room above the
// bar, which begins `barTop` below the screen's top; where no width lets
// it end there, laid out wide. The abacus then takes the room left of it.
PracticePlace PlaceOnWall(const QRect &screen, int abacusWidth, int barTop,
                          const PracticeNeeds &needs);

// The least width from `least` up to `most` at which a height that falls as
// the width grows is at most `limit`; none where even `most` is too narrow.
std::optional<int> NarrowestFitting(int least, int most, int limit,
                                    const std::function<int(int)> &height);
