// The scene drawn for any kind, any rod values, any surface size and any
// window height, under the address and undefined-behaviour sanitizers. Then
// one rod takes other values and only what that changes is drawn again over
// the picture: the result must be the whole scene of the new state.

#include "abacus.h"
#include "pictures.h"
#include "scene.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort(); // a finding
}

// Sizes up to twice the window's surface: every place of the scene, and
// room around it, without images so large that fuzzing slows to a crawl.
constexpr int LargestWidth = 2016;
constexpr int LargestHeight = 1358;

struct Pictures {
    AbacusPictures loaded = AbacusPictures::load();
    Picture texture = TextureTiles(loaded.I5);
    PictureSlot bead, accent;

    void show(TAbacusKind kind)
    {
        const Picture *beads[] = {&loaded.s11, &loaded.s9, &loaded.s9c};
        bead.assign(*beads[kind]);
        accent.assign(loaded.s9d);
    }
};

std::unique_ptr<Pictures> pictures;

void Draw(QImage &surface, int windowHeight, const QRegion &area = {})
{
    QPainter painter(&surface);
    DrawAbacus({painter, surface.size(), windowHeight, area},
               {pictures->texture, pictures->bead, pictures->accent});
}

QImage Render(QSize size, int windowHeight)
{
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(Qt::magenta);
    Draw(surface, windowHeight);
    return surface;
}

void FillRod(FuzzedDataProvider &input, int rod)
{
    Column[rod] = input.ConsumeIntegral<std::int32_t>();
    Upper[rod] = input.ConsumeIntegral<std::int32_t>();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv); // lives as long as the process
    pictures = std::make_unique<Pictures>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Kind = input.PickValueInArray({akEuropean, akSoroban, akStschoty});
    pictures->show(Kind);
    for (int rod = 1; rod <= RodCount; ++rod)
        FillRod(input, rod);
    const QSize surface(input.ConsumeIntegralInRange(1, LargestWidth),
                        input.ConsumeIntegralInRange(1, LargestHeight));
    const int windowHeight = input.ConsumeIntegral<int>();

    // The digit row is read before drawing, as the window reads it before a
    // press; the schoty's carries are then those of this state.
    const DigitLabels before = DigitRow(Kind);
    QImage picture = Render(surface, windowHeight);
    const int rod = input.ConsumeIntegralInRange(1, RodCount);
    FillRod(input, rod);
    const QRegion changed = RodArea(surface, windowHeight, rod) |
                            LabelsArea(surface, windowHeight, before, DigitRow(Kind));
    Draw(picture, windowHeight, changed);
    Require(picture == Render(surface, windowHeight));
    return 0;
}
