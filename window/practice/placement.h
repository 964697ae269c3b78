#pragma once

#include "practice_place.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>
#include <optional>

class PracticeBoard;
class PracticeForm;
class QWidget;
class WindowFrameWatch;

// Where the practice window stands: beside the board's window, laid out
// narrow where the screen is small (see PlacePractice), at the screen's
// right edge while the board's window is full screen (see PlaceOnWall), and
// back where it stood when the board's window comes back. A window manager
// that moves the window as it maps it is overruled for a moment. The
// window lays itself out as told: one control beside another, or, narrow,
// one under another at a width.
class PracticePlacement : public QObject {
    Q_OBJECT
public:
    using LayOut = std::function<void(bool narrow, int width)>;
    PracticePlacement(QWidget &window, QWidget &boardWindow, PracticeBoard &board,
                      PracticeForm &form, LayOut layOut);

    // Beside the board's window, no bead, rod or digit of its abacus covered.
    void placeBesideBoard();
    // Full screen at the abacus's scale, or none: beside the board's window
    // again, where the window stood before.
    void setWallScale(std::optional<qreal> scale);
    bool onWall() const { return wallScale_.has_value(); }
    // Where it stands now, as the window's contents changed: beside the
    // board's window or on the wall.
    void placeAgain() { place(); }
    // The window's height follows its contents at its width, the lines of
    // wrapped texts too, which Qt's own constraint leaves out: no control
    // is ever squeezed below its size.
    void keepRoomForContents();
    // The window moved: put back, where a window manager moved it as it
    // mapped it.
    void holdPlace();

private:
    // Where the window stands beside the board's window, and how laid out.
    struct Beside {
        QRect geometry;
        bool narrow = false;
    };
    QMargins frame() const;
    void watchFrame();
    PracticeNeeds needs();
    int heightFor(int width) const;
    void place();
    void placeOnWall(qreal scale);
    void standBeside(const Beside &beside);
    void putAt(const QRect &inner);

    QWidget &window_;
    QWidget &boardWindow_;
    PracticeBoard &board_;
    PracticeForm &form_;
    LayOut layOut_;
    WindowFrameWatch *frameWatch_ = nullptr;
    std::optional<QMargins> frame_; // in the screen's pixels, as told
    // The abacus's scale in full screen, while the board's window is, and
    // where the window stood before.
    std::optional<qreal> wallScale_;
    std::optional<Beside> besideBefore_;
    bool narrow_ = false;
    // Where the window was last put, when, and how often put back there
    // since.
    std::optional<QRect> placed_;
    QElapsedTimer placedAt_;
    int corrections_ = 0;
};
