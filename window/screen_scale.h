#pragma once

class QScreen;

// The scale a screen is drawn at, apart from the desktop's. Qt 6.4 offers
// no public way to change a screen's scale once the application runs; where
// the build has Qt's private headers this is done as Qt itself does for
// QT_SCREEN_SCALE_FACTORS, elsewhere every screen keeps the desktop's scale.

// Whether this build can draw a screen at a scale of its own choosing.
bool CanScaleScreens();

// The device pixel ratio the desktop sets for the screen, whatever the
// screen is drawn at now.
double DesktopRatio(const QScreen *screen);

// Has the screen drawn at the device pixel ratio given, from now on.
void SetScreenRatio(QScreen *screen, double ratio);
