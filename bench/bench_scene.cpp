// The whole redraw that runs on every key, kind and tick, against the least
// any redraw costs: an image of the surface's size created, filled, copied
// and freed; and the smaller redraw that follows a press. At ratio 1, on a
// screen of twice the pixel density, against a floor of the same device
// size, and full screen on a projector of 1920 x 1080, against a floor of
// the screen's size, its press against the same press in the window at 1x.

#include "abacus.h"
#include "geometry.h"
#include "pictures.h"
#include "scene.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <utility>
#include <string>

namespace {

const QSize Surface(Geometry::SurfaceWidth, Geometry::SurfaceHeight);
constexpr int WindowHeight = 740;

// Where the scene is drawn: the window's surface at a device pixel ratio,
// or full screen on a projector of 1920 x 1080, above the window's bar.
struct Setting {
    QSize surface;
    qreal ratio;
    ScenePlace place;
};

Setting InWindow(qreal ratio)
{
    return {Surface, ratio, WindowPlace(Surface, WindowHeight)};
}

const QSize Projector(1920, 1080);
constexpr int BarHeight = 32;

Setting OnWall()
{
    const QSize surface = Projector - QSize(0, BarHeight);
    return {surface, 1, WallPlace(QRect(QPoint(), surface))};
}

// An image of the size at the device pixel ratio.
QImage DeviceSurface(QSize size, qreal ratio)
{
    QImage surface(size * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

void ImageFloor(benchmark::State &state, QSize size, qreal ratio)
{
    QImage surface = DeviceSurface(size, ratio);
    QPainter painter(&surface);
    for (auto _ : state) {
        QImage image = DeviceSurface(size, ratio);
        image.fill(Qt::white);
        painter.drawImage(0, 0, image);
    }
}

// What a press that moves the units rod's beads draws anew.
QRegion PressArea(const ScenePlace &place)
{
    const DigitLabels before = DigitRow(Kind);
    Column[RodCount] = (Column[RodCount] + 1) % 5;
    const DigitLabels after = DigitRow(Kind);
    return RodArea(place, RodCount) | LabelsArea(place, before, after);
}

// The whole scene, or only what a press on the units rod changes.
void DrawAbacusOf(benchmark::State &state, TAbacusKind kind, bool pressArea, Setting setting)
{
    const AbacusPictures pictures = AbacusPictures::load();
    const Picture texture = TextureTiles(pictures.I5);
    PictureSlot bead, accent;
    const Picture *beads[] = {&pictures.s11, &pictures.s9, &pictures.s9c};
    bead.assign(*beads[kind]);
    accent.assign(pictures.s9d);
    Kind = kind;
    SetNumber(kind, 1234567890);

    QImage surface = DeviceSurface(setting.surface, setting.ratio);
    QPainter painter(&surface);
    const QRegion area = pressArea ? PressArea(setting.place) : QRegion();
    for (auto _ : state)
        DrawAbacus({painter, setting.surface, setting.place, area}, {texture, bead, accent});
}

// Prints the usual table and keeps the medians for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The busiest kind's whole redraw against the floor at the ratio.
void PrintRatio(std::map<std::string, double> &medians, const std::string &suffix)
{
    const double floor = medians["ImageFloor" + suffix];
    std::string busiest;
    for (const auto &[name, median] : medians) {
        const bool atRatio =
            suffix.empty() ? name.find('@') == std::string::npos : name.ends_with(suffix);
        if (name.starts_with("DrawAbacus/") && atRatio &&
            (busiest.empty() || median > medians[busiest]))
            busiest = name;
    }
    if (floor > 0 && !busiest.empty())
        std::printf("busiest kind %s: median %.1f us, ImageFloor%s median %.1f us, ratio %.2f "
                    "(target at most 6)\n",
                    busiest.c_str(), medians[busiest] / 1000.0, suffix.c_str(), floor / 1000.0,
                    medians[busiest] / floor);
}

// The busiest kind's press in full screen against its press in the window at 1x.
void PrintPressRatio(std::map<std::string, double> &medians)
{
    std::string busiest;
    for (const auto &[name, median] : medians)
        if (name.starts_with("PressRedraw/") && name.ends_with("@wall") &&
            (busiest.empty() || median > medians[busiest]))
            busiest = name;
    if (busiest.empty())
        return;
    const std::string atWindow = busiest.substr(0, busiest.size() - std::string("@wall").size());
    std::printf(
        "press in full screen %s: median %.1f us, in the window at 1x %.1f us, ratio %.2f\n",
        busiest.c_str(), medians[busiest] / 1000.0, medians[atWindow] / 1000.0,
        medians[busiest] / medians[atWindow]);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char *kinds[] = {"European", "Soroban", "Stschoty"};
    const std::pair<std::string, Setting> settings[] = {
        {"", InWindow(1)}, {"@2x", InWindow(2)}, {"@wall", OnWall()}};
    for (const auto &[suffix, setting] : settings) {
        const QSize floor = suffix == "@wall" ? Projector : setting.surface;
        benchmark::RegisterBenchmark(("ImageFloor" + suffix).c_str(), ImageFloor, floor,
                                     setting.ratio);
        for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
            benchmark::RegisterBenchmark(
                (std::string("DrawAbacus/") + kinds[kind] + suffix).c_str(), DrawAbacusOf, kind,
                false, setting);
        for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
            benchmark::RegisterBenchmark(
                (std::string("PressRedraw/") + kinds[kind] + suffix).c_str(), DrawAbacusOf, kind,
                true, setting);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    PrintRatio(reporter.medians, "");
    PrintRatio(reporter.medians, "@2x");
    PrintRatio(reporter.medians, "@wall");
    PrintPressRatio(reporter.medians);
    return 0;
}
