#include "screen_scale.h"

#include <QScreen>

// Built without Qt's private headers: every screen keeps the desktop's scale.

bool CanScaleScreens()
{
    return false;
}

double DesktopRatio(const QScreen *screen)
{
    return screen->devicePixelRatio();
}

void SetScreenRatio(QScreen *, double) {}
