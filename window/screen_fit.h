#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

// Room a window manager's title bar and borders take around a window, at
// ratio 1: assumed for fitting, before any frame is known.
constexpr QSize FrameAllowance(8, 40);

// The device pixel ratio to draw a window of the given size at, title bar
// included, on a screen whose free area has the given size in device pixels:
// the screen's own ratio where the window fits at it, else the largest
// quarter step below it at which it fits, but never below 1.
qreal FittingRatio(qreal screenRatio, QSize freeDevicePixels, QSize window);

// Where the outer window, frame included, goes in a screen's free area: in
// its middle where it fits; where it is wider or taller, its top-left corner
// stays inside, so that the title bar can always be reached.
QPoint OuterTopLeft(const QRect &free, QSize outer);

// Keeps every screen at the fitting ratio for a window of the given size:
// the screens there now, those added later, and each again when its size,
// free area or scale changes. Shown windows on a screen whose ratio changes
// are laid out anew at it. A scale the user set for Qt (QT_SCALE_FACTOR and
// its kin) stands, and a build that cannot scale screens leaves them all.
class ScreenFitting : public QObject {
    Q_OBJECT
public:
    explicit ScreenFitting(QSize window, QObject *parent = nullptr);

    // Whether the screens are fitted at all (see above).
    static bool active();

private:
    void follow(QScreen *screen);
    void fit(QScreen *screen);

    QSize window_;
    bool fitting_ = false;
};
