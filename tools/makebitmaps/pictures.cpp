#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int Subsamples = 4; // per axis, for smooth edges

struct Vector {
    double x, y, z;
    Vector normalised() const
    {
        const double length = std::sqrt(x * x + y * y + z * z);
        return {x / length, y / length, z / length};
    }
    double dot(const Vector &o) const { return x * o.x + y * o.y + z * o.z; }
};

const Vector Light = Vector{-0.55, -0.65, 0.75}.normalised(); // upper left, toward the viewer
const Vector Halfway = Vector{Light.x, Light.y, Light.z + 1.0}.normalised();

// Colour of the sphere's surface at unit-disc point (u, v).
std::array<double, 3> Shade(double u, double v, const QColor &colour)
{
    const Vector normal{u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v))};
    const double diffuse = std::max(0.0, normal.dot(Light));
    const double specular = std::pow(std::max(0.0, normal.dot(Halfway)), 40.0);
    const double light = 0.30 + 0.80 * diffuse;
    const auto channel = [&](int c) { return std::min(255.0, c * light + 235.0 * specular); };
    return {channel(colour.red()), channel(colour.green()), channel(colour.blue())};
}

QRgb BeadPixel(int x, int y, double cx, double cy, double radius, const QColor &colour)
{
    std::array<double, 3> sum{};
    for (int sy = 0; sy < Subsamples; ++sy)
        for (int sx = 0; sx < Subsamples; ++sx) {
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
    return 182 + (level * 17 + 7) / 14;
}

// A fixed sequence, so that the generated files stay the same from run to run.
class Sequence {
public:
    int next(int bound)
    {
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
        while (next == level)
            next = random.next(15);
        level = next;
        for (int x = 0; x < width; ++x) {
            const int shift = random.next(10) == 0 ? (level > 0 ? -1 : 1) : 0;
            const int grey = GreyLevel(level + shift);
            texture.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return texture;
}

// Four rods of a small soroban-like abacus, in a 64-unit square.
QImage Icon(int size, const QColor &beadColour)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    const QColor frameGrey(190, 190, 190);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(frameGrey);
    painter.drawRoundedRect(QRectF(2.5, 6.5, 59, 51), 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(7.5, 11.5, 49, 41), 4, 4);
    painter.setBrush(frameGrey);
    painter.drawRect(QRectF(7.5, 21.5, 49, 4));

    const QImage bead = Bead(11, 7, beadColour);
    const std::array<bool, 4> upperDown = {true, false, false, true};
    const std::array<int, 4> lowerRaised = {2, 1, 3, 0};
    for (int rod = 0; rod < 4; ++rod) {
        const double x = 14 + rod * 12;
        painter.fillRect(QRectF(x - 1, 12, 2, 40), Qt::black);
        painter.drawImage(QPointF(x - 5.5, upperDown[rod] ? 14.5 : 12), bead);
        for (int j = 0; j < 3; ++j) {
            const bool raised = j < lowerRaised[rod];
            painter.drawImage(QPointF(x - 5.5, (raised ? 26 : 30) + 7 * j), bead);
        }
    }
    return icon;
}
