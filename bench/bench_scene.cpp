// The whole redraw that runs on every key, kind and tick, against the least
// any redraw costs: an image of the surface's size created, filled, copied
// and freed; and the smaller redraw that follows a press. Both at ratio 1
// and on a screen of twice the pixel density, against a floor of the same
// device size.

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
#include <string>

namespace {

const QSize Surface(Geometry::SurfaceWidth, Geometry::SurfaceHeight);
constexpr int WindowHeight = 740;

// A surface of the window's size at the device pixel ratio.
QImage DeviceSurface(qreal ratio)
{
    QImage surface(Surface * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

void ImageFloor(benchmark::State &state, qreal ratio)
{
    QImage surface = DeviceSurface(ratio);
    QPainter painter(&surface);
    for (auto _ : state) {
        QImage image = DeviceSurface(ratio);
        image.fill(Qt::white);
        painter.drawImage(0, 0, image);
    }
}

// What a press that moves the units rod's beads draws anew.
QRegion PressArea()
{
    const DigitLabels before = DigitRow(Kind);
    Column[RodCount] = (Column[RodCount] + 1) % 5;
    const DigitLabels after = DigitRow(Kind);
    const ScenePlace place = WindowPlace(Surface, WindowHeight);
    return RodArea(place, RodCount) | LabelsArea(place, before, after);
}

// The whole scene, or only what a press on the units rod changes.
void DrawAbacusOf(benchmark::State &state, TAbacusKind kind, bool pressArea, qreal ratio)
{
    const AbacusPictures pictures = AbacusPictures::load();
    const Picture texture = TextureTiles(pictures.I5);
    PictureSlot bead, accent;
    const Picture *beads[] = {&pictures.s11, &pictures.s9, &pictures.s9c};
    bead.assign(*beads[kind]);
    accent.assign(pictures.s9d);
    Kind = kind;
    SetNumber(kind, 1234567890);

    QImage surface = DeviceSurface(ratio);
    QPainter painter(&surface);
    const QRegion area = pressArea ? PressArea() : QRegion();
    for (auto _ : state)
        DrawAbacus({painter, Surface, WindowPlace(Surface, WindowHeight), area},
                   {texture, bead, accent});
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

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char *kinds[] = {"European", "Soroban", "Stschoty"};
    for (const qreal ratio : {1.0, 2.0}) {
        const std::string suffix = ratio == 1 ? "" : "@2x";
        benchmark::RegisterBenchmark(("ImageFloor" + suffix).c_str(), ImageFloor, ratio);
        for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
            benchmark::RegisterBenchmark(
                (std::string("DrawAbacus/") + kinds[kind] + suffix).c_str(), DrawAbacusOf, kind,
                false, ratio);
        for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
            benchmark::RegisterBenchmark(
                (std::string("PressRedraw/") + kinds[kind] + suffix).c_str(), DrawAbacusOf, kind,
                true, ratio);
    }
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    PrintRatio(reporter.medians, "");
    PrintRatio(reporter.medians, "@2x");
    return 0;
}
