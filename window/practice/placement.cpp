#include "placement.h"

#include "geometry.h"
#include "practice_board.h"
#include "window_frame.h"

#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

PracticePlacement::PracticePlacement(QWidget &window, QWidget &boardWindow, PracticeBoard &board,
                                     PracticeForm &form, LayOut layOut)
    : QObject(&window), window_(window), boardWindow_(boardWindow), board_(board), form_(form),
      layOut_(std::move(layOut))
{
}

// The window manager's frame around the window: as told, or as it has it on
// screen, or until then the one around the board's window, which the same
// manager draws, unless that is full screen and has none. The window stands
// on the board's screen, whatever screen it stood on before.
QMargins PracticePlacement::frame() const
{
    if (frame_)
        return LogicalFrame(*frame_, boardWindow_.screen()->devicePixelRatio());
    const auto around = [](const QWidget &window) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    if (window_.isVisible() || boardWindow_.isFullScreen())
        return around(window_);
    return around(boardWindow_);
}

// The height the window needs at a width: the wrapped texts' lines too.
int PracticePlacement::heightFor(int width) const
{
    QLayout *all = window_.layout();
    return all->hasHeightForWidth() ? all->totalHeightForWidth(width)
                                    : all->totalSizeHint().height();
}

// Beside the board's window, its abacus never covered where the screen has
// room for that (see PlacePractice).
void PracticePlacement::placeBesideBoard()
{
    watchFrame();
    const QRect board = form_.outerGeometry();
    const QRect free = boardWindow_.screen()->availableGeometry();
    const PracticePlace place = PlacePractice(
        {board, board_.abacusRightOnScreen() - board.left(), form_.barTopOnScreen() - board.top()},
        free, needs());
    // Moved by its client's place: just back from full screen, Qt does not
    // know the frame yet and would take a move of the frame for one of the
    // client, a title bar's height too high.
    if (place.board != board.topLeft())
        boardWindow_.setGeometry(
            QRect(place.board + (boardWindow_.geometry().topLeft() - board.topLeft()),
                  boardWindow_.size()));
    standBeside({place.practice.marginsRemoved(frame()), place.narrow});
}

// The room the window needs, frame included, laid out wide and narrow.
PracticeNeeds PracticePlacement::needs()
{
    const QMargins around = frame();
    const int aroundWidth = around.left() + around.right();
    const int aroundHeight = around.top() + around.bottom();
    QLayout *all = window_.layout();
    layOut_(true, 0);
    const int narrowWidth = all->totalMinimumSize().width() + aroundWidth;
    layOut_(false, 0);
    const int wideWidth = all->totalSizeHint().width();
    const QSize wide(wideWidth + aroundWidth, heightFor(wideWidth) + aroundHeight);
    const auto narrowHeight = [this, aroundWidth, aroundHeight](int outerWidth) {
        layOut_(true, outerWidth - aroundWidth);
        return heightFor(outerWidth - aroundWidth) + aroundHeight;
    };
    return {wide, narrowWidth, narrowHeight};
}

void PracticePlacement::standBeside(const Beside &beside)
{
    layOut_(beside.narrow, beside.geometry.width());
    narrow_ = beside.narrow;
    window_.setFixedWidth(beside.geometry.width());
    window_.setMinimumHeight(0); // the room kept for other contents before
    putAt(beside.geometry);
    keepRoomForContents();
}

// Back from full screen, the window stands where it stood before, as the
// board's window does: placed anew, it would be placed by the board's
// window before the window manager has framed it again.
void PracticePlacement::setWallScale(std::optional<qreal> scale)
{
    const bool entering = !wallScale_ && scale, leaving = wallScale_ && !scale;
    if (entering)
        besideBefore_ =
            window_.isVisible() ? std::optional(Beside{window_.geometry(), narrow_}) : std::nullopt;
    wallScale_ = scale;
    if (leaving && besideBefore_)
        standBeside(*besideBefore_);
    else
        place();
}

void PracticePlacement::place()
{
    if (wallScale_)
        placeOnWall(*wallScale_);
    else
        placeBesideBoard();
}

// At the screen's right edge, in the room the abacus drawn at the scale
// leaves (see PlaceOnWall). The board's window then lays its abacus out in
// the room left of it.
void PracticePlacement::placeOnWall(qreal scale)
{
    watchFrame();
    const QRect screen = boardWindow_.screen()->geometry();
    const int abacusWidth = static_cast<int>(std::ceil(Geometry::SurfaceWidth * scale));
    const PracticePlace place =
        PlaceOnWall(screen, abacusWidth, form_.barTopOnScreen() - screen.top(), needs());
    const QRect inner = place.practice.marginsRemoved(frame());
    layOut_(place.narrow, inner.width());
    narrow_ = place.narrow;
    window_.setFixedWidth(inner.width());
    window_.setMinimumHeight(0);
    putAt(inner);
    keepRoomForContents();
}

// The frame is asked for before the window is mapped, and the window placed
// again with it as soon as it is told, until it shows with its frame.
void PracticePlacement::watchFrame()
{
    if (frameWatch_)
        return;
    frameWatch_ = new WindowFrameWatch(window_);
    connect(frameWatch_, &WindowFrameWatch::told, this, [this](const QMargins &told) {
        if (frame_ == told)
            return;
        frame_ = told;
        place();
    });
    frameWatch_->ask();
}

void PracticePlacement::keepRoomForContents()
{
    const int needed =
        std::max(heightFor(window_.width()), window_.layout()->totalMinimumSize().height());
    window_.setMinimumHeight(needed);
    if (window_.height() < needed)
        window_.resize(window_.width(), needed);
}

void PracticePlacement::putAt(const QRect &inner)
{
    placed_ = inner;
    placedAt_.start();
    corrections_ = 0;
    window_.setGeometry(inner);
}

// A window manager that maps the window may still move it to a place of
// its own choosing after it has taken the one asked for (openbox does so
// now and then): for a moment after the window is placed, too short for a
// user's drag, it is put back.
void PracticePlacement::holdPlace()
{
    constexpr int SettleMilliseconds = 1500, MostCorrections = 5;
    if (!placed_ || placedAt_.hasExpired(SettleMilliseconds) || corrections_ >= MostCorrections ||
        window_.geometry().topLeft() == placed_->topLeft())
        return;
    ++corrections_;
    QTimer::singleShot(0, this, [this] {
        if (placed_ && !placedAt_.hasExpired(SettleMilliseconds))
            window_.setGeometry(*placed_);
    });
}
