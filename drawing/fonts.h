#pragma once

#include <QFont>

// The program's typeface at a size in pixels, so that text has the same size
// on every screen and in every image. Where Verdana is missing, the system's
// substitute for it is used at the same size.
QFont VerdanaFont(int pixelSize, QFont::Weight weight = QFont::Normal);
