/*
 * Builds the sans-serif text font, sized in pixels, for the drawing code.
 */
#include "fonts.h"

QFont VerdanaFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
