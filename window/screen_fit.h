#pragma once

#include <QSize>

class QScreen;

// Room a window manager's title bar and borders take around a window, at
// ratio 1: assumed before the window is shown, when no frame is known yet.
constexpr QSize FrameAllowance(8, 40);

// The device pixel ratio to draw a window of the given size at, title bar
// included, on a screen whose free area has the given size in device pixels:
// the screen's own ratio where the window fits at it, else the largest
// quarter step below it at which it fits, but never below 1.
qreal FittingRatio(qreal screenRatio, QSize freeDevicePixels, QSize window);

// Has the screen draw at the fitting ratio for a window of this size. A
// scale the user set for Qt (QT_SCALE_FACTOR and its kin) stands.
void FitScreenToWindow(QScreen *screen, QSize window);
