/*
 * Turns a picture into an indexed one of 256 colours: MostFrequentColours fills the table, then
 * Nearest finds an entry for each opaque pixel. Index 0 is kept for transparent pixels, so the
 * counted colours start at 1 and the search does too.
 */
#include "palette.h"

#include <QColor>
#include <QList>

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace {

constexpr int PaletteSize = 256;

struct Bin {
    long long red = 0, green = 0, blue = 0, count = 0;
    // Divides by count, so it may be called just for a bin that has received a pixel.
    QRgb average() const { return qRgb(red / count, green / count, blue / count); }
};

bool Opaque(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

int BinKey(QRgb pixel)
{
    // Red 244, green 156, blue 92 become 30, 19 and 11, and the key 30 * 1024 + 19 * 32 + 11 =
    // 31339.
    return (qRed(pixel) >> 3) << 10 | (qGreen(pixel) >> 3) << 5 | qBlue(pixel) >> 3;
}

QList<QRgb> MostFrequentColours(const QImage &picture, int count)
{
    std::map<int, Bin> bins;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (!Opaque(pixel))
                continue;
            Bin &bin = bins[BinKey(pixel)];
            bin.red += qRed(pixel), bin.green += qGreen(pixel), bin.blue += qBlue(pixel);
            ++bin.count;
        }
    std::vector<Bin> sorted;
    for (const auto &entry : bins)
        sorted.push_back(entry.second);
    // The map yields bins in key order and the stable sort keeps it among equal counts, so the
    // same picture gives the same palette.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Bin &a, const Bin &b) { return a.count > b.count; });
    QList<QRgb> colours;
    for (int i = 0; i < std::min<int>(count, sorted.size()); ++i)
        colours.append(sorted[i].average());
    return colours;
}

int Nearest(const QList<QRgb> &table, QRgb pixel)
{
    // At equal distance the lower index wins, which is the more frequent colour.
    int best = 1;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 1; i < table.size(); ++i) {
        const int dr = qRed(table[i]) - qRed(pixel);
        const int dg = qGreen(table[i]) - qGreen(pixel);
        const int db = qBlue(table[i]) - qBlue(pixel);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance)
            best = i, bestDistance = distance;
    }
    return best;
}

} // namespace

QImage ToPalette(const QImage &source)
{
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> table{qRgba(255, 255, 255, 0)};
    table.append(MostFrequentColours(picture, PaletteSize - 1));
    // White fills the places a picture with few colours leaves free.
    while (table.size() < PaletteSize)
        table.append(qRgb(255, 255, 255));
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            indexed.setPixel(x, y, Opaque(pixel) ? Nearest(table, pixel) : 0);
        }
    return indexed;
}
