// The scene drawn for any kind, any rod values, any surface size, any
// window height or full screen's room on it, and any marks, under the address and
// undefined-behaviour sanitizers. Then one rod takes other values, the keyboard's rod moves and
// rods are marked wrong or no longer, and only what that changes is drawn
// again over the picture: the result must be the whole scene of the new
// state.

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

void Draw(QImage &surface, const ScenePlace &place, const SceneMarks &marks,
          const QRegion &area = {})
{
    QPainter painter(&surface);
    DrawAbacus({painter, surface.size(), place, area},
               {pictures->texture, pictures->bead, pictures->accent}, marks);
}

QImage Render(QSize size, const ScenePlace &place, const SceneMarks &marks)
{
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(Qt::magenta);
    Draw(surface, place, marks);
    return surface;
}

// Any rod number for the keyboard's rod, also none at all; any rods wrong,
// any rods of a step.
void MoveMarks(FuzzedDataProvider &input, SceneMarks &marks)
{
    marks.cursorRod.reset();
    if (input.ConsumeBool())
        marks.cursorRod = input.ConsumeIntegral<int>();
    for (int rod = 1; rod <= RodCount; ++rod) {
        marks.wrong[rod] = input.ConsumeBool();
        marks.step[rod] = input.ConsumeBool();
    }
}

// The strips of the rods whose marks differ.
QRegion MarksArea(const ScenePlace &place, const SceneMarks &before, const SceneMarks &after)
{
    QRegion area;
    for (int rod = 1; rod <= RodCount; ++rod)
        if (before.wrong[rod] != after.wrong[rod] || before.step[rod] != after.step[rod] ||
            (before.cursorRod == rod) != (after.cursorRod == rod))
            area |= RodArea(place, rod);
    return area;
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
    // The window's place for its outer height, or full screen's in a room
    // anywhere on the surface.
    const ScenePlace place =
        input.ConsumeBool() ? WindowPlace(surface, input.ConsumeIntegral<int>())
                            : WallPlace(QRect(input.ConsumeIntegralInRange(0, surface.width()),
                                              input.ConsumeIntegralInRange(0, surface.height()),
                                              input.ConsumeIntegralInRange(0, surface.width()),
                                              input.ConsumeIntegralInRange(0, surface.height())));
    SceneMarks marks;
    marks.digitRow = input.ConsumeBool();
    MoveMarks(input, marks);

    // The digit row is read before drawing, as the window reads it before a
    // press; the schoty's carries are then those of this state.
    const DigitLabels before = DigitRow(Kind);
    QImage picture = Render(surface, place, marks);
    const int rod = input.ConsumeIntegralInRange(1, RodCount);
    FillRod(input, rod);
    const SceneMarks marked = marks;
    MoveMarks(input, marks);
    const QRegion changed = RodArea(place, rod) | LabelsArea(place, before, DigitRow(Kind)) |
                            MarksArea(place, marked, marks);
    Draw(picture, place, marks, changed);
    Require(picture == Render(surface, place, marks));
    return 0;
}
