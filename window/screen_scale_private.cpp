#include "screen_scale.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

bool CanScaleScreens()
{
    return true;
}

// As Qt works it out from the platform's logical DPI when no factor of a
// screen's own is set.
double DesktopRatio(const QScreen *screen)
{
    const QPlatformScreen *platform = screen->handle();
    const QDpi dpi = QPlatformScreen::overrideDpi(platform->logicalDpi());
    const qreal factor =
        QHighDpiScaling::roundScaleFactor(dpi.first / platform->logicalBaseDpi().first);
    return platform->devicePixelRatio() * factor;
}

// Qt takes a screen's own factor only once some screen's differs from 1: a
// factor of exactly 1 given first would be passed over, so the screen is
// given another factor just before.
void SetScreenRatio(QScreen *screen, double ratio)
{
    const qreal factor = ratio / screen->handle()->devicePixelRatio();
    if (qFuzzyCompare(factor, qreal(1)))
        QHighDpiScaling::setScreenFactor(screen, 2);
    QHighDpiScaling::setScreenFactor(screen, factor);
}
