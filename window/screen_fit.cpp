#include "screen_fit.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>

namespace {

constexpr qreal Step = 0.25;

bool UserSetScale()
{
    for (const char *name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"})
        if (qEnvironmentVariableIsSet(name))
            return true;
    return false;
}

} // namespace

qreal FittingRatio(qreal screenRatio, QSize freeDevicePixels, QSize window)
{
    const auto fits = [&](qreal ratio) {
        return window.width() * ratio <= freeDevicePixels.width() &&
               window.height() * ratio <= freeDevicePixels.height();
    };
    if (screenRatio <= 1 || fits(screenRatio))
        return screenRatio;
    for (qreal ratio = std::ceil(screenRatio / Step - 1) * Step; ratio > 1; ratio -= Step)
        if (fits(ratio))
            return ratio;
    return 1;
}

// Qt 6.4 offers no public way to change a screen's scale once the
// application runs; its high-DPI scaling takes a factor for a screen here,
// as it does from QT_SCREEN_SCALE_FACTORS at start-up.
void FitScreenToWindow(QScreen *screen, QSize window)
{
    if (!screen || UserSetScale())
        return;
    const qreal ratio = screen->devicePixelRatio();
    const QSize free = (QSizeF(screen->availableGeometry().size()) * ratio).toSize();
    const qreal fitting = FittingRatio(ratio, free, window + FrameAllowance);
    if (fitting != ratio)
        QHighDpiScaling::setScreenFactor(screen, QHighDpiScaling::factor(screen) * fitting / ratio);
}
