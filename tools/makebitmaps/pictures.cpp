/*
 * Computes the bitmaps and the icon: Bead shades a sphere pixel by pixel, Texture lays grey rows
 * from a fixed number sequence, and Icon and IconSvg draw one shared design. The design's measures
 * are constants and small helpers in units of a 64 by 64 square, so a change there reaches both
 * icons. Icon takes its beads from Bead, while IconSvg imitates them with a gradient whose colours
 * are set separately.
 */
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int Subsamples = 4; // per axis, for smooth edges

struct Vector {
    double x, y, z;
    // The length must not be 0, as it is the divisor.
    Vector normalised() const
    {
        const double length = std::sqrt(x * x + y * y + z * z);
        return {x / length, y / length, z / length};
    }
    double dot(const Vector &o) const { return x * o.x + y * o.y + z * o.z; }
};

const Vector Light = Vector{-0.55, -0.65, 0.75}.normalised(); // upper left, toward the viewer
// The viewer looks along z, so adding 1 to Light's z and normalising gives the direction midway
// between light and viewer, where the highlight is brightest. Light has to stand first, as
// constants in a file are initialised in order.
const Vector Halfway = Vector{Light.x, Light.y, Light.z + 1.0}.normalised();

// Colour of the sphere's surface at unit-disc point (u, v).
std::array<double, 3> Shade(double u, double v, const QColor &colour)
{
    // The height z follows from u² + v² + z² = 1; max catches a slightly negative rest from
    // rounding at the rim.
    const Vector normal{u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v))};
    const double diffuse = std::max(0.0, normal.dot(Light));
    const double specular = std::pow(std::max(0.0, normal.dot(Halfway)), 40.0);
    const double light = 0.30 + 0.80 * diffuse;
    // Facing the light, the factor is 0.30 + 0.80 = 1.10, so a channel of 244 would reach 268. The
    // cut at 255 is needed because qRgb keeps just the low eight bits.
    const auto channel = [&](int c) { return std::min(255.0, c * light + 235.0 * specular); };
    return {channel(colour.red()), channel(colour.green()), channel(colour.blue())};
}

QRgb BeadPixel(int x, int y, double cx, double cy, double radius, const QColor &colour)
{
    std::array<double, 3> sum{};
    for (int sy = 0; sy < Subsamples; ++sy)
        for (int sx = 0; sx < Subsamples; ++sx) {
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes, and
            // dividing by the radius puts them on the unit disc that Shade expects. Samples
            // outside the disc count as white, which softens the rim.
            const double u = (x + (sx + 0.5) / Subsamples - cx) / radius;
            const double v = (y + (sy + 0.5) / Subsamples - cy) / radius;
            const auto shade =
                u * u + v * v <= 1.0 ? Shade(u, v, colour) : std::array<double, 3>{255, 255, 255};
            for (int c = 0; c < 3; ++c)
                sum[c] += shade[c];
        }
    const double n = Subsamples * Subsamples;
    return qRgb(std::lround(sum[0] / n), std::lround(sum[1] / n), std::lround(sum[2] / n));
}

// Fifteen grey levels from 182 to 199.
int GreyLevel(int level)
{
    // Adding 7 before dividing by 14 rounds to the nearest step: level 7 gives 182 + 126 / 14 =
    // 191, level 14 gives 182 + 245 / 14 = 199.
    return 182 + (level * 17 + 7) / 14;
}

// A fixed sequence, so that the generated files stay the same from run to run.
class Sequence {
public:
    int next(int bound)
    {
        // Unsigned overflow wraps by definition, which the sequence relies on. The result comes
        // from the upper bits, as the low bits of such a generator repeat after a short while. The
        // bound must be above 0.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 16) % static_cast<unsigned>(bound));
    }

private:
    unsigned state_ = 2024u;
};

} // namespace

QImage Bead(int width, int height, const QColor &colour)
{
    QImage bead(width, height, QImage::Format_RGB32);
    // The shorter side sets the radius: 56 by 55 gives 27.5, which leaves half a pixel of white at
    // the left and right.
    const double radius = std::min(width, height) / 2.0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bead.setPixel(x, y, BeadPixel(x, y, width / 2.0, height / 2.0, radius, colour));
    return bead;
}

QImage Texture(int width, int height)
{
    QImage texture(width, height, QImage::Format_RGB32);
    Sequence random;
    int level = 7;
    for (int y = 0; y < height; ++y) {
        int next = random.next(15);
        // Draws again until the level differs from the row before, so that neighbouring rows stay
        // distinct. An extra draw anywhere shifts the ones after it and changes the picture from
        // there on.
        while (next == level)
            next = random.next(15);
        level = next;
        for (int x = 0; x < width; ++x) {
            // About one pixel in ten is a level darker, or lighter on level 0, which keeps level +
            // shift within 0 to 14.
            const int shift = random.next(10) == 0 ? (level > 0 ? -1 : 1) : 0;
            const int grey = GreyLevel(level + shift);
            texture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return texture;
}

namespace {

// The icon's design: four rods of a small soroban-like abacus in a square
// of 64 units, the frame and the field outlined half a unit inside.
const QRectF IconFrame(2.5, 6.5, 59, 51);
const QRectF IconField(7.5, 11.5, 49, 41);
const QRectF IconBeam(7.5, 21.5, 49, 4);
constexpr double IconFrameCorner = 6, IconFieldCorner = 4;
const QColor IconFrameGrey(190, 190, 190);
constexpr QSizeF IconBead(11, 7);
constexpr int IconRods = 4;

double IconRodX(int rod)
{
    // The rods stand at 14, 26, 38 and 50, symmetric about the middle at 32.
    return 14 + rod * 12;
}

QRectF IconRod(int rod)
{
    return QRectF(IconRodX(rod) - 1, 12, 2, 40);
}

// The top left corners of the beads' squares, rod by rod.
std::vector<QPointF> IconBeadPlaces()
{
    const std::array<bool, IconRods> upperDown = {true, false, false, true};
    const std::array<int, IconRods> lowerRaised = {2, 1, 3, 0};
    std::vector<QPointF> places;
    for (int rod = 0; rod < IconRods; ++rod) {
        const double left = IconRodX(rod) - IconBead.width() / 2;
        // A lowered upper bead ends at 14.5 + 7 = 21.5, the top edge of the beam; a raised one
        // starts at 12, just inside the field's outline.
        places.emplace_back(left, upperDown[rod] ? 14.5 : 12);
        // Beads are 7 high and set 7 apart, so they touch. With two raised, as on rod 0, they
        // start at 26, 33 and 30 + 14 = 44, and the gap shows between the second and third.
        for (int j = 0; j < 3; ++j)
            places.emplace_back(left, (j < lowerRaised[rod] ? 26 : 30) + 7 * j);
    }
    return places;
}

QString Number(double value)
{
    // QString::number ignores the system's locale, so the decimal sign is the point that SVG
    // requires.
    return QString::number(value, 'g', 6);
}

} // namespace

// The beads are made at the icon's own resolution: none is scaled.
QImage Icon(int size, const QColor &beadColour)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = size / 64.0;
    painter.scale(scale, scale);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(IconFrameGrey);
    painter.drawRoundedRect(IconFrame, IconFrameCorner, IconFrameCorner);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(IconField, IconFieldCorner, IconFieldCorner);
    painter.setBrush(IconFrameGrey);
    painter.drawRect(IconBeam);

    QImage bead =
        Bead(qRound(IconBead.width() * scale), qRound(IconBead.height() * scale), beadColour);
    // The painter already scales, so the ratio has to cancel that for the bead. At size 128 the
    // scale is 2: the bead has 22 by 14 pixels, covers 11 by 7 units and lands pixel for pixel.
    bead.setDevicePixelRatio(scale);
    // The rods go over the beam and the beads over the rods, so this order decides what stays
    // visible.
    for (int rod = 0; rod < IconRods; ++rod)
        painter.fillRect(IconRod(rod), Qt::black);
    for (const QPointF &place : IconBeadPlaces())
        painter.drawImage(place, bead);
    return icon;
}

// The same design in vector shapes: each bead a sphere shaded by a radial
// gradient lit from the upper left, on its white square.
QByteArray IconSvg(const QColor &beadColour)
{
    const auto rect = [](const QRectF &r, double corner, const QString &fill, bool outlined) {
        return QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                       "fill=\"%6\"%7/>\n")
            .arg(Number(r.x()), Number(r.y()), Number(r.width()), Number(r.height()),
                 Number(corner), fill, outlined ? " stroke=\"#000\" stroke-width=\"1\"" : "");
    };
    const QString grey = IconFrameGrey.name();
    QString svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                  "viewBox=\"0 0 64 64\">\n"
                  "  <defs>\n"
                  "    <radialGradient id=\"bead\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" "
                  "fx=\"0.3\" fy=\"0.25\">\n"
                  "      <stop offset=\"0\" stop-color=\"#fff6ec\"/>\n"
                  "      <stop offset=\"0.25\" stop-color=\"" +
                  beadColour.lighter(115).name() +
                  "\"/>\n"
                  "      <stop offset=\"0.7\" stop-color=\"" +
                  beadColour.darker(140).name() +
                  "\"/>\n"
                  "      <stop offset=\"1\" stop-color=\"" +
                  beadColour.darker(300).name() +
                  "\"/>\n"
                  "    </radialGradient>\n"
                  "  </defs>\n";
    svg += rect(IconFrame, IconFrameCorner, grey, true);
    svg += rect(IconField, IconFieldCorner, "#fff", true);
    svg += rect(IconBeam, 0, grey, true);
    for (int rod = 0; rod < IconRods; ++rod)
        svg += rect(IconRod(rod), 0, "#000", false);
    // Half the shorter side, 3.5, as in Bead; in a place 11 wide this leaves 2 units of white on
    // either side.
    const double radius = std::min(IconBead.width(), IconBead.height()) / 2;
    for (const QPointF &place : IconBeadPlaces()) {
        svg += rect(QRectF(place, IconBead), 0, "#fff", false);
        const QPointF centre = place + QPointF(IconBead.width() / 2, IconBead.height() / 2);
        svg += QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#bead)\"/>\n")
                   .arg(Number(centre.x()), Number(centre.y()), Number(radius));
    }
    svg += "</svg>\n";
    return svg.toUtf8();
}
