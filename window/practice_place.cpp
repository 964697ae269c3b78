#include "practice_place.h"

#include <algorithm>

namespace {

// The top in line with the abacus window's, moved up only where the
// practice window would reach below the free area, and never above it.
int TopInLine(int boardTop, int height, const QRect &free)
{
    return std::clamp(boardTop, free.top(), std::max(free.top(), free.bottom() + 1 - height));
}

// Over the abacus window's left part, above its bar (see PlacePractice);
// where no width lets it end above the bar, laid out wide, moved up as far
// as the free area lets it.
PracticePlace OverTheHighestPlaces(const BoardWindow &board, const QRect &free,
                                   const PracticeNeeds &needs)
{
    PracticePlace place{QPoint(free.left(), board.outer.top()), {}, true};
    const int top = std::max(board.outer.top(), free.top());
    const int limit = std::min(board.outer.top() + board.barTop, free.bottom() + 1) - top;
    if (const auto width =
            NarrowestFitting(needs.narrowWidth, free.width(), limit, needs.narrowHeight)) {
        place.practice = QRect(free.left(), top, *width, needs.narrowHeight(*width));
        return place;
    }
    place.narrow = false;
    place.practice = QRect(
        QPoint(free.left(), TopInLine(board.outer.top(), needs.wide.height(), free)), needs.wide);
    return place;
}

} // namespace

PracticePlace PlacePractice(const BoardWindow &board, const QRect &free, const PracticeNeeds &needs)
{
    const QRect &outer = board.outer;
    const QSize wide = needs.wide;
    PracticePlace place{outer.topLeft(), {}, false};
    int left = 0;
    if (outer.right() + wide.width() <= free.right()) {
        left = outer.right() + 1;
    } else if (outer.left() - wide.width() >= free.left()) {
        left = outer.left() - wide.width();
    } else if (outer.width() + wide.width() <= free.width()) {
        place.board.setX(free.left() + (free.width() - outer.width() - wide.width()) / 2);
        left = place.board.x() + outer.width();
    } else {
        left = free.left() + board.abacusRight;
        const int width = free.right() + 1 - left;
        if (width < needs.narrowWidth || needs.narrowHeight(width) > free.height())
            return OverTheHighestPlaces(board, free, needs);
        place.board.setX(free.left());
        place.narrow = true;
        const QSize narrow(width, needs.narrowHeight(width));
        place.practice = QRect(QPoint(left, TopInLine(outer.top(), narrow.height(), free)), narrow);
        return place;
    }
    place.practice = QRect(QPoint(left, TopInLine(outer.top(), wide.height(), free)), wide);
    return place;
}

PracticePlace PlaceOnWall(const QRect &screen, int abacusWidth, int barTop,
                          const PracticeNeeds &needs)
{
    const int least = std::max(needs.narrowWidth, screen.width() - abacusWidth);
    const auto width =
        NarrowestFitting(least, std::max(least, screen.width() / 2), barTop, needs.narrowHeight);
    const QSize size = width ? QSize(*width, needs.narrowHeight(*width)) : needs.wide;
    return {screen.topLeft(), QRect(QPoint(screen.right() + 1 - size.width(), screen.top()), size),
            width.has_value()};
}

// Halving the range: the height falls as the width grows.
std::optional<int> NarrowestFitting(int least, int most, int limit,
                                    const std::function<int(int)> &height)
{
    if (least > most || height(most) > limit)
        return std::nullopt;
    while (least < most) {
        const int middle = least + (most - least) / 2;
        if (height(middle) <= limit)
            most = middle;
        else
            least = middle + 1;
    }
    return most;
}
