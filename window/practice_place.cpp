#include "practice_place.h"

#include <algorithm>

namespace {

// The top in line with the abacus window's, moved up only where the
// practice window would reach below the free area, and never above it.
int TopInLine(int boardTop, int height, const QRect &free)
{
    return std::clamp(boardTop, free.top(), std::max(free.top(), free.bottom() + 1 - height));
}

} // namespace

PracticePlace PlacePractice(const QRect &board, int abacusRight, const QRect &free, QSize wide,
                            const std::function<int(int)> &narrowHeight)
{
    PracticePlace place{board.topLeft(), {}, false};
    int left = 0;
    if (board.right() + wide.width() <= free.right()) {
        left = board.right() + 1;
    } else if (board.left() - wide.width() >= free.left()) {
        left = board.left() - wide.width();
    } else if (board.width() + wide.width() <= free.width()) {
        place.board.setX(free.left() + (free.width() - board.width() - wide.width()) / 2);
        left = place.board.x() + board.width();
    } else {
        place.board.setX(free.left());
        place.narrow = true;
        left = free.left() + abacusRight;
        wide = QSize(free.right() + 1 - left, narrowHeight(free.right() + 1 - left));
    }
    place.practice = QRect(QPoint(left, TopInLine(board.top(), wide.height(), free)), wide);
    return place;
}
