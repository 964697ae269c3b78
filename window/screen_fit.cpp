#include "screen_fit.h"

#include "screen_scale.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

// A window keeps its place and size in logical pixels; on a screen of a new
// ratio it takes the device pixels they come to there. Qt makes a window's
// back buffer anew at a new ratio, and tells its widgets, when the window
// signals that it changed screens; it does so by itself only for a window
// that moves to another screen.
void LayOutAnew(QScreen *screen)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle() && widget->screen() == screen) {
            widget->windowHandle()->setGeometry(widget->geometry());
            emit widget->windowHandle()->screenChanged(screen);
        }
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

QPoint OuterTopLeft(const QRect &free, QSize outer)
{
    const QPoint centred = free.center() - QRect(QPoint(), outer).center();
    return QPoint(std::max(centred.x(), free.left()), std::max(centred.y(), free.top()));
}

ScreenFitting::ScreenFitting(QSize window, QObject *parent) : QObject(parent), window_(window)
{
    if (!active())
        return;
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, &ScreenFitting::follow);
}

bool ScreenFitting::active()
{
    return CanScaleScreens() && !UserSetScale();
}

void ScreenFitting::follow(QScreen *screen)
{
    const auto refit = [this, screen] { fit(screen); };
    connect(screen, &QScreen::geometryChanged, this, refit);
    connect(screen, &QScreen::availableGeometryChanged, this, refit);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, refit);
    fit(screen);
}

// The free area is measured in the screen's device pixels, which no ratio
// changes. Changing the ratio changes the screen's logical geometry, which
// comes back here and finds the ratio fitting.
void ScreenFitting::fit(QScreen *screen)
{
    if (fitting_)
        return;
    fitting_ = true;
    const qreal now = screen->devicePixelRatio();
    const QSize free = (QSizeF(screen->availableGeometry().size()) * now).toSize();
    const qreal ratio = FittingRatio(DesktopRatio(screen), free, window_ + FrameAllowance);
    if (!qFuzzyCompare(ratio, now)) {
        SetScreenRatio(screen, ratio);
        LayOutAnew(screen);
    }
    fitting_ = false;
}
