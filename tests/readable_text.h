#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

// Whether text in a part of a window's picture can be read, judged from its
// pixels as the eye would: by luminance and contrast (WCAG's measures).

inline double RelativeLuminance(QRgb pixel)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

inline double ContrastRatio(QRgb a, QRgb b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of the area shows: the background of the text in it.
inline QRgb Background(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end()).key();
}

// The contrast between the background of the area and the pixel that
// stands out from it most, the core of a letter's stroke.
inline double TextContrast(const QImage &image, const QRect &area)
{
    const QRgb background = Background(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(background, image.pixel(x, y)));
    return best;
}

// Whether the area shows black text: its background is light and its
// darkest stroke nearly black.
inline bool ShowsBlackText(const QImage &image, const QRect &area)
{
    double darkest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, RelativeLuminance(image.pixel(x, y)));
    return RelativeLuminance(Background(image, area)) > 0.8 && darkest < 0.02;
}
