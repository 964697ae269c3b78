/*
 * Draws whole scenes into images and compares their pixels with expected places, colours and
 * pictures. A test picks the abacus with fixture.show, sets the rods through the globals Column
 * and Upper or through SetNumber, and only then renders, since the drawing takes the values from
 * there. The slots ending in _data fill the tables that their namesakes fetch row by row. Partial
 * drawing is tested by laying an area over an older or a magenta picture and comparing it with a
 * full render. One fixture serves all the tests, so its settings carry over from one to the next.
 */
#include "canvas.h"
#include "fonts.h"
#include "rods_text.h"
#include "scene_fixture.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTransform>

Q_DECLARE_METATYPE(TAbacusKind)

using namespace Geometry;

namespace {

constexpr int Left = 59; // the frame's left edge on the window's surface
const QRgb Navy = qRgb(0, 0, 128);

// The distance from a rod's middle to the left edge of its bead pictures. The kind is the index,
// so the order of the array must follow the values of TAbacusKind.
int BeadLeft(TAbacusKind kind)
{
    const int offsets[] = {European::BeadLeft, Soroban::BeadLeft, Stschoty::BeadLeft};
    return offsets[kind];
}

// True only if all pixels agree, so a picture that is shifted by one pixel or partly covered
// counts as not there.
bool Shows(const QImage &scene, int x, int y, const QImage &picture)
{
    return scene.copy(x, y, picture.width(), picture.height()) == picture;
}

QString Colour(QRgb pixel)
{
    // Red stands for the grey level once green and blue are found equal to it. A grey of 190 is
    // "texture", one of 200 is "other".
    const int grey = qRed(pixel);
    if (pixel == qRgb(0, 0, 0))
        return "black";
    if (pixel == qRgb(255, 255, 255))
        return "white";
    if (qGreen(pixel) == grey && qBlue(pixel) == grey && grey >= 182 && grey <= 199)
        return "texture";
    return "other";
}

// Labels written as "rod:text", label 0 standing for the one left of rod 1.
QImage ExpectedDigitRow(const QString &labels)
{
    // The strip above the frame over the whole width, in the format of 32-bit pixels, so that it
    // can be compared with the same strip cut from a scene.
    QImage row(SurfaceWidth, FrameTop, QImage::Format_RGB32);
    row.fill(Qt::white);
    Canvas canvas(row);
    canvas.setFont(VerdanaFont(DigitPixelSize, QFont::Bold), QColor(Navy));
    canvas.setBrushClear();
    for (const QString &label : labels.split(' ')) {
        // Everything after the first colon, so "10:-3" gives the text "-3" for rod 10.
        const QString text = label.section(':', 1);
        // Label 0 has no rod; RodX puts it one pitch left of rod 1. Each text is centred by half
        // its width in whole pixels, which must match the scene to the pixel.
        const int x = RodX(Left, label.section(':', 0, 0).toInt());
        canvas.textOut(x - canvas.textWidth(text) / 2, DigitRowTop, text);
    }
    return row;
}

// Centre of the navy ink within 40 pixels of x.
double InkCentre(const QImage &scene, int x)
{
    // Columns are searched from left to right, so first keeps the leftmost one with ink and last
    // ends as the rightmost. Ink from 140 to 143 gives 141.5; no ink gives -1.
    int first = -1, last = -1;
    // Rods are 80 pixels apart, so 40 to either side reaches halfway to the neighbours and their
    // labels stay out.
    for (int column = x - 40; column <= x + 40; ++column)
        for (int y = 0; y < FrameTop; ++y)
            if (qBlue(scene.pixel(column, y)) > 100 && qRed(scene.pixel(column, y)) < 100) {
                first = first < 0 ? column : first;
                last = column;
            }
    return first < 0 ? -1 : (first + last) / 2.0;
}

} // namespace

class SceneTest : public QObject {
    Q_OBJECT
private slots:
    void beadPlaces_data();
    void beadPlaces();
    void frameFieldBeamAndRods_data();
    void frameFieldBeamAndRods();
    void digitRow_data();
    void digitRow();
    void stepRodsAreUnderlinedTwice();
    void imageOffset_data();
    void imageOffset();
    void tallWindowMovesTheImageDown();
    void rodChangeRedrawsJustItsArea_data();
    void rodChangeRedrawsJustItsArea();
    void areaAtEveryRatioIsDrawnWholeAndNoMore_data();
    void areaAtEveryRatioIsDrawnWholeAndNoMore();
    void picturesHaveTheirSizesAndDepths_data();
    void picturesHaveTheirSizesAndDepths();
    void pictureForEachRatio_data();
    void pictureForEachRatio();
    void beadsAtRatioTwoAreTheirPicturesMadeForIt_data();
    void beadsAtRatioTwoAreTheirPicturesMadeForIt();
    void textureLiesOnePixelToADevicePixel_data();
    void textureLiesOnePixelToADevicePixel();
    void textureIsLightGreyStreaks();

private:
    // Kept for the whole run. A test that sets marks has to clear them again. The ratio is not set
    // back, so the tests that count in pixels of ratio 1 come before those that change it.
    SceneFixture fixture;
};

void SceneTest::beadPlaces_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("rod");
    // The y is the top edge of a bead's picture at ratio 1. A row may name just the places that
    // matter to it.
    QTest::addColumn<QString>("places"); // "y:bead", "y:accent" or "y:empty"

    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    // 7 is 5 + 2: the upper bead has moved from 83 down to 151, two lower beads stand up at 260
    // and 328, and the gap lies at 396. The Soroban's Column holds the whole digit, and Upper
    // stays 0.
    QTest::newRow("soroban digit 7") << akSoroban << "0 0 0 0 0 0 0 0 0 7" << zeros << 10
                                     << "83:empty 151:bead 260:bead 328:bead 396:empty "
                                        "464:bead 532:bead";
    QTest::newRow("soroban digit 0") << akSoroban << zeros << zeros << 1
                                     << "83:bead 151:empty 260:empty 328:bead 396:bead "
                                        "464:bead 532:bead";
    QTest::newRow("soroban digit 9") << akSoroban << "0 0 0 0 0 0 0 0 0 9" << zeros << 10
                                     << "83:empty 151:bead 260:bead 328:bead 396:bead "
                                        "464:bead 532:empty";
    // Here the two parts are kept apart: Upper 1 moves one of the two upper beads to 195, Column 3
    // raises three of the five lower ones, and the gaps lie at 138 and 442.
    QTest::newRow("european upper 1 column 3")
        << akEuropean << "0 0 0 0 0 0 0 0 0 3"
        << "0 0 0 0 0 0 0 0 0 1" << 10
        << "81:bead 138:empty 195:bead 271:bead 328:bead 385:bead 442:empty 499:bead 556:bead";
    QTest::newRow("european upper 2 column 5")
        << akEuropean << "0 0 0 0 0 0 0 0 0 5"
        << "0 0 0 0 0 0 0 0 0 2" << 10
        << "81:empty 138:bead 195:bead 271:bead 328:bead 385:bead 442:bead 499:bead 556:empty";
    QTest::newRow("european zero") << akEuropean << zeros << zeros << 1
                                   << "81:bead 138:bead 195:empty 271:empty 328:bead 385:bead "
                                      "442:bead 499:bead 556:bead";
    // At 0 the ten beads lie at the bottom, 46 pixels apart: 568 - 9 * 46 = 154. The accents are
    // the fifth and sixth from below.
    QTest::newRow("stschoty value 0")
        << akStschoty << zeros << zeros << 10
        << "568:bead 522:bead 476:bead 430:bead 384:accent 338:accent 292:bead 246:bead "
           "200:bead 154:bead 77:empty";
    // At 10 they all hang from the top, from 77 to 77 + 9 * 46 = 491. The place 154 is empty
    // because the beads now stand in other steps: 123, then 169.
    QTest::newRow("stschoty value 10")
        << akStschoty << "0 0 0 0 0 0 0 0 0 10" << zeros << 10
        << "491:bead 445:bead 399:bead 353:bead 307:accent 261:accent 215:bead 169:bead "
           "123:bead 77:bead 568:empty 154:empty";
    // Three beads have gone up to 77, 123 and 169; the seven others keep their places from 292
    // down to 568, so the gap begins at 246.
    QTest::newRow("stschoty value 3")
        << akStschoty << "3 0 0 0 0 0 0 0 0 0" << zeros << 1
        << "77:bead 123:bead 169:bead 246:empty 292:bead 338:accent 384:accent 568:bead";
    // The extremes of a rod's 32 bits, which no input reaches; the sanitizer
    // build checks that drawing them overflows nothing.
    QTest::newRow("soroban smallest value, upper bead far off")
        << akSoroban << "0 0 0 0 0 0 0 0 0 -2147483648" << zeros << 10
        << "83:empty 151:empty 260:empty 328:bead 396:bead 464:bead 532:bead";
    // A value far beyond the five lower beads raises them all and leaves only the lowest place
    // free.
    QTest::newRow("european largest value")
        << akEuropean << "0 0 0 0 0 0 0 0 0 2147483647" << zeros << 10
        << "271:bead 328:bead 385:bead 442:bead 499:bead 556:empty";
    QTest::newRow("stschoty smallest value") << akStschoty << "0 0 0 0 0 0 0 0 0 -2147483648"
                                             << zeros << 10 << "568:bead 154:bead 77:empty";
    // Rod 7 has just four beads, the middle two with the accent. A value of 10 does not lift them:
    // they stay at 430 to 568.
    QTest::newRow("stschoty quarter wire stays low")
        << akStschoty << "0 0 0 0 0 0 10 0 0 0" << zeros << 7
        << "568:bead 522:accent 476:accent 430:bead 384:empty 491:empty 77:empty";
}

void SceneTest::beadPlaces()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(int, rod);
    QFETCH(QString, places);
    fixture.show(kind);
    // Ten numbers from rod 1 to rod 10, read from left to right.
    Column = RodsFromText(column);
    Upper = RodsFromText(upper);

    const QImage scene = fixture.render();
    // The left edge of the bead pictures on this rod; a picture must begin exactly here to be
    // found.
    const int x = RodX(Left, rod) - BeadLeft(kind);
    for (const QString &place : places.split(' ')) {
        const int y = place.section(':', 0, 0).toInt();
        const QString what = place.section(':', 1);
        const bool bead = Shows(scene, x, y, fixture.bead.picture().at1x());
        const bool accent =
            kind == akStschoty && Shows(scene, x, y, fixture.accent.picture().at1x());
        // "empty" says that neither picture begins at this y. A bead out of place by one pixel is
        // therefore reported as missing, too.
        const QString seen = bead ? "bead" : accent ? "accent" : "empty";
        QVERIFY2(seen == what,
                 qPrintable(QString("y %1: %2 instead of %3").arg(y).arg(seen, what)));
    }
}

void SceneTest::frameFieldBeamAndRods_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("pixels"); // "x,y:colour"

    // Most edges are crossed in three pixels: outside, line, inside. At x = 500 that is y 54
    // white, 55 black and 56 texture for the frame's top. The corners 59,55 and 948,634 are white
    // because the frame is rounded, and 80,76 is still texture because the field is as well. The
    // blank at the end lets a row add its own pixels.
    const QString frameAndField =
        "500,54:white 500,55:black 500,56:texture 58,300:white 59,300:black 60,300:texture "
        "947,300:texture 948,300:black 949,300:white 500,633:texture 500,634:black "
        "500,635:white 59,55:white 948,634:white "
        "78,300:texture 79,300:black 80,300:white 927,300:white 928,300:black "
        "929,300:texture 500,74:texture 500,75:black 500,76:white 500,613:white "
        "500,614:black 500,615:texture 80,76:texture ";
    // Rod 1 stands at x = 142, four pixels wide from 140 to 143.
    QTest::newRow("european")
        << akEuropean
        << frameAndField +
               "500,254:white 500,255:black 500,260:texture 500,264:black 500,265:white "
               "139,250:white 140,250:black 143,250:black 144,250:white 142,254:black "
               "142,265:black 142,300:black 139,300:white 144,300:white 142,75:black "
               "142,612:black 141,614:black 141,615:texture 862,300:black";
    // The beam lies from 225 to 244, higher than the European one at 255 to 264. The rod is black
    // on both of the beam's edges and goes on below it.
    QTest::newRow("soroban")
        << akSoroban
        << frameAndField +
               "500,224:white 500,225:black 500,235:texture 500,244:black 500,245:white "
               "142,224:black 142,245:black 142,253:black 140,253:black 144,253:white";
    // No beam: at x = 500, between two rods, both 240 and 260 are white, where the Soroban and the
    // European abacus have theirs. The last pixel is on rod 7, at 142 + 6 * 80 = 622.
    QTest::newRow("stschoty") << akStschoty
                              << frameAndField +
                                     "500,260:white 500,240:white 142,76:black 142,150:black "
                                     "144,150:white 139,150:white 622,100:black";
}

void SceneTest::frameFieldBeamAndRods()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, pixels);
    fixture.show(kind);
    // With 0 on the rods the beads are at rest and leave free the pixels that the table names.
    SetNumber(kind, 0);

    const QImage scene = fixture.render();
    for (const QString &pixel : pixels.split(' ', Qt::SkipEmptyParts)) {
        // "500,54:white" is taken apart into x 500, y 54 and the colour "white".
        const int x = pixel.section(',', 0, 0).toInt();
        const int y = pixel.section(',', 1).section(':', 0, 0).toInt();
        const QString expected = pixel.section(':', 1);
        QVERIFY2(Colour(scene.pixel(x, y)) == expected,
                 qPrintable(QString("%1: %2").arg(pixel, Colour(scene.pixel(x, y)))));
    }
}

void SceneTest::digitRow_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("labels");

    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    QTest::newRow("european eleven zeros")
        << akEuropean << zeros << zeros << "0:0 1:0 2:0 3:0 4:0 5:0 6:0 7:0 8:0 9:0 10:0";
    // Rod 1 holds 5 + 2 * 5 = 15, so it shows 5 and carries 1 into label 0. The rods from 6 on add
    // one upper bead to their lower ones: 0 + 5 = 5 up to 4 + 5 = 9.
    QTest::newRow("european overflow into label 0")
        << akEuropean << "5 1 2 3 4 0 1 2 3 4"
        << "2 0 0 0 0 1 1 1 1 1"
        << "0:1 1:5 2:1 3:2 4:3 5:4 6:5 7:6 8:7 9:8 10:9";
    // A negative value stands as it is, with its sign, and borrows nothing from rod 9.
    QTest::newRow("soroban negative digit") << akSoroban << "1 2 3 4 5 6 7 8 9 -3" << zeros
                                            << "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8 9:9 10:-3";
    // The carry runs to the left: 10 on rod 10 shows 0, 9 + 1 on rod 9 shows 0, and 8 + 1 on rod 8
    // shows 9. Rod 7 holds 4 but gets no label.
    QTest::newRow("stschoty nine digits, none on the quarter wire")
        << akStschoty << "2 3 4 5 6 7 4 8 9 10" << zeros << "1:2 2:3 3:4 4:5 5:6 6:7 8:9 9:0 10:0";
}

void SceneTest::digitRow()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(QString, labels);
    fixture.show(kind);
    Column = RodsFromText(column);
    Upper = RodsFromText(upper);

    const QImage scene = fixture.render();

    // Compares the whole strip, so a label too many is found as well as one that is missing.
    QCOMPARE(scene.copy(0, 0, SurfaceWidth, FrameTop), ExpectedDigitRow(labels));
    // The expected strip is placed with the same RodX and text width, so the ink is also measured
    // in the scene itself: within 3 pixels of the rod, or none at all where no label belongs.
    for (int n = 0; n <= RodCount; ++n) {
        // The blank before the number keeps label 0 from being found in "10:"; the first label has
        // no blank before it and is looked for at the start.
        const bool labelled =
            labels.contains(QString(" %1:").arg(n)) || labels.startsWith(QString("%1:").arg(n));
        const double centre = InkCentre(scene, RodX(Left, n));
        if (labelled)
            QVERIFY2(qAbs(centre - RodX(Left, n)) <= 3, qPrintable(QString("rod %1").arg(n)));
        else
            QCOMPARE(centre, -1.0);
    }
}

// A rod of the step is underlined twice in violet below the place of the
// wrong mark, which a wrong rod keeps, clear of it and with at least its
// ink, to be seen from the back of a room; a rod not there yet is outlined
// in amber where the wrong mark would be. The other rods have none.
void SceneTest::stepRodsAreUnderlinedTwice()
{
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    // Rod 10 is a step rod and wrong, rod 9 is a step rod not there yet, and rod 8 has no mark,
    // for comparison.
    fixture.marks.step[10] = fixture.marks.step[9] = true;
    fixture.marks.wrong[10] = true;
    fixture.marks.notYet[9] = true;
    const QImage scene = fixture.render();
    // Cleared before the first check, because a failing check leaves the function at once and the
    // marks would stay in the shared fixture.
    fixture.marks = {};
    const QRgb violet = qRgb(96, 0, 144), red = qRgb(204, 0, 0), amber = qRgb(168, 88, 0);
    const int x = RodX(Left, 10);
    // Counts the pixels of exactly this colour below the frame, in a strip one pitch wide around
    // the rod. The right end is left out, so no pixel counts for two rods.
    const auto ink = [&](int rod, QRgb colour) {
        int count = 0;
        for (int y = FrameBottom; y < SurfaceHeight; ++y)
            for (int dx = -RodPitch / 2; dx < RodPitch / 2; ++dx)
                count += scene.pixel(RodX(Left, rod) + dx, y) == colour;
        return count;
    };
    QCOMPARE(scene.pixel(x, Marks::StepTop), violet);
    // StepBottom is the first row below the lines, so the last violet one is the row before it.
    QCOMPARE(scene.pixel(x, Marks::StepBottom - 1), violet);
    QVERIFY(scene.pixel(x, Marks::StepTop + Marks::StepLine) != violet); // between the lines
    QCOMPARE(scene.pixel(x, Marks::WrongTop), red);
    // The row right below the wrong mark has neither colour: the two marks do not touch.
    QVERIFY(scene.pixel(x, Marks::WrongBottom) != red && scene.pixel(x, Marks::WrongBottom) != violet);
    QVERIFY(ink(10, violet) >= ink(10, red));
    QVERIFY(ink(9, red) == 0 && ink(9, amber) > 0);
    QCOMPARE(scene.pixel(RodX(Left, 9), Marks::WrongTop), amber);
    // The middle of the mark has no amber, so it is an outline and not a filled shape.
    QVERIFY(scene.pixel(RodX(Left, 9), (Marks::WrongTop + Marks::WrongBottom) / 2) != amber);
    QVERIFY(scene.pixel(RodX(Left, 8), Marks::StepTop) != violet);
    QVERIFY(Marks::StepBottom <= SurfaceHeight);
}

void SceneTest::imageOffset_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("offset");
    // The rows agree with half the height beyond 800, cut to a whole number: 51 / 2 gives 25 and
    // 100 / 2 gives 50. Up to 850 the image stays at the top, so it jumps by 25 at 851.
    QTest::newRow("ordinary window") << 740 << 0;
    QTest::newRow("850 is not yet tall") << 850 << 0;
    QTest::newRow("851 truncates") << 851 << 25;
    QTest::newRow("900") << 900 << 50;
}

void SceneTest::imageOffset()
{
    QFETCH(int, windowHeight);
    QFETCH(int, offset);
    QCOMPARE(ImageOffset(windowHeight), offset);
}

void SceneTest::tallWindowMovesTheImageDown()
{
    fixture.show(akEuropean);
    SetNumber(akEuropean, 1234567890);
    const QImage plain = fixture.render();
    // A window of 900 has the offset 50, so the surface is made 50 rows taller to hold the whole
    // image.
    const QImage moved = fixture.render(900, SurfaceHeight + 50, Qt::red);
    QImage untouched(SurfaceWidth, 50, QImage::Format_RGB32);
    untouched.fill(Qt::red);
    // The rows above the moved image keep their red: the drawing does not clear them.
    QCOMPARE(moved.copy(0, 0, SurfaceWidth, 50), untouched);
    QCOMPARE(moved.copy(0, 50, SurfaceWidth, SurfaceHeight), plain);
}

// A rod's values change; drawing just its area and that of the labels that
// change over the old picture gives the new picture, and drawing the area
// touches nothing outside it.
void SceneTest::rodChangeRedrawsJustItsArea_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("rod");
    QTest::addColumn<int>("columnAfter");
    QTest::addColumn<int>("upperAfter");
    QTest::addColumn<int>("windowHeight");
    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    const QString fours = "4 4 4 4 4 4 4 4 4 4", ones = "1 1 1 1 1 1 1 1 1 1";
    QTest::newRow("european lower beads") << akEuropean << zeros << zeros << 10 << 5 << 0 << 740;
    // Every rod holds 4 + 5 = 9. One more on rod 10 makes 10, and the carry runs through all the
    // labels up to label 0, so one rod's change alters the whole row.
    QTest::newRow("european carry through every label")
        << akEuropean << fours << ones << 10 << 5 << 1 << 740;
    // The rod goes from 5 to 5 + 2 * 5 = 15: its own label stays 5, and only label 0 changes, from
    // 0 to 1.
    QTest::newRow("european rod 1 carries left of it")
        << akEuropean << "5 0 0 0 0 0 0 0 0 0" << zeros << 1 << 5 << 2 << 740;
    QTest::newRow("soroban upper bead") << akSoroban << zeros << zeros << 5 << 5 << 0 << 740;
    QTest::newRow("soroban bead above the frame")
        << akSoroban << "0 0 -7 0 0 0 0 0 0 0" << zeros << 3 << -2 << 0 << 740;
    QTest::newRow("stschoty carry through every label")
        << akStschoty << "9 9 9 9 9 9 9 9 9 9" << zeros << 10 << 10 << 0 << 740;
    QTest::newRow("stschoty leftmost rod") << akStschoty << zeros << zeros << 1 << 10 << 0 << 740;
    // The image lies 50 pixels lower here, and the area must move with it.
    QTest::newRow("tall window") << akSoroban << zeros << zeros << 10 << 9 << 0 << 900;
    // 95 + 2 * 5 = 105 leaves 5 on rod 1 and carries 10, so label 0 goes from one digit to two.
    QTest::newRow("european label of two digits may overflow its cell")
        << akEuropean << "95 0 0 0 0 0 0 0 0 0" << zeros << 1 << 95 << 2 << 740;
}

void SceneTest::rodChangeRedrawsJustItsArea()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(int, rod);
    QFETCH(int, columnAfter);
    QFETCH(int, upperAfter);
    QFETCH(int, windowHeight);
    fixture.show(kind);
    Column = RodsFromText(column);
    Upper = RodsFromText(upper);
    QImage picture = fixture.render(windowHeight);
    // Taken before the rods change, because afterwards the old labels could no longer be worked
    // out from them.
    const DigitLabels before = DigitRow(kind);
    Column[rod] = columnAfter;
    Upper[rod] = upperAfter;
    const ScenePlace place = WindowPlace(picture.size(), windowHeight);
    // The rod's strip does not cover labels that change on other rods by a carry, so their cells
    // are joined to it.
    const QRegion area = RodArea(place, rod) | LabelsArea(place, before, DigitRow(kind));

    // The first half of the test: the area is large enough, or something of the old picture would
    // remain.
    fixture.drawOnto(picture, windowHeight, area);
    QCOMPARE(picture, fixture.render(windowHeight));

    // The second half: over magenta, which the scene does not use, a pixel drawn outside the area
    // shows at once.
    QImage marked(picture.size(), QImage::Format_RGB32);
    marked.fill(Qt::magenta);
    fixture.drawOnto(marked, windowHeight, area);
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (!area.contains(QPoint(x, y)) && marked.pixel(x, y) != qRgb(255, 0, 255))
                QFAIL(qPrintable(QString("drawn outside the area at %1, %2").arg(x).arg(y)));
}

// An area drawn over a surface that shows something else entirely: every
// device pixel the area touches shows the whole scene's pixel, with no seam
// at its edge where 1x pixels fall on parts of device pixels, and no pixel
// outside it changes.
void SceneTest::areaAtEveryRatioIsDrawnWholeAndNoMore_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRegion>("area");
    const QRegion rodStrip = RodArea(WindowPlace({SurfaceWidth, SurfaceHeight}, 740), 3);
    const QRegion labelCells = QRegion(142, 0, 80, FrameTop) | QRegion(702, 0, 80, FrameTop);
    // The outermost pixels of the units rod's top lower bead (its digit is 0):
    // the middle of its left column and of its top row.
    const int beadLeft = RodX(FrameLeft(SurfaceWidth), 10) - Soroban::BeadLeft;
    // The digit 0 leaves the gap in the first lower place, so the top lower bead lies one pitch
    // below it: at 328, not at 260.
    const int beadTop = Soroban::LowerSlotTop + Soroban::Pitch;
    // Strips one pixel thick; at a ratio such as 1.25 their edges fall inside device pixels, where
    // a picture drawn in part would easily show a seam.
    const QRegion beadEdges = QRegion(beadLeft, beadTop + 20, 1, 10) |
                              QRegion(beadLeft + 24, beadTop, 10, 1);
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        QTest::addRow("rod strip at %g", ratio) << ratio << rodStrip;
        QTest::addRow("two label cells at %g", ratio) << ratio << labelCells;
        QTest::addRow("odd rectangle at %g", ratio) << ratio << QRegion(57, 133, 101, 97);
        QTest::addRow("a bead's edges at %g", ratio) << ratio << beadEdges;
    }
}

void SceneTest::areaAtEveryRatioIsDrawnWholeAndNoMore()
{
    QFETCH(qreal, ratio);
    QFETCH(QRegion, area);
    // Set before show, as in the other tests with a ratio; the areas stay in pixels of ratio 1.
    fixture.ratio = ratio;
    fixture.show(akSoroban);
    SetNumber(akSoroban, 1234567890);
    const QImage whole = fixture.render();
    QImage picture = fixture.surface(SurfaceHeight, Qt::magenta);
    fixture.drawOnto(picture, 740, area);

    // The area in device pixels, the measure in which both pictures are compared.
    const QRegion touched = QTransform::fromScale(ratio, ratio).map(area);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool inside = touched.contains(QPoint(x, y));
            // Inside, the part must equal the full render; outside, the magenta must have
            // survived. The loop covers the whole picture, so both are checked in one pass.
            const QRgb expected = inside ? whole.pixel(x, y) : qRgb(255, 0, 255);
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(QString("device pixel %1, %2 (%3 the area)")
                                     .arg(x)
                                     .arg(y)
                                     .arg(inside ? "inside" : "outside")));
        }
}

void SceneTest::pictureForEachRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("made");
    QTest::newRow("below 1") << 0.5 << 1;
    QTest::newRow("1") << 1.0 << 1;
    // The ratio is rounded up, so 1.01 already takes the picture of 2. Below 1 the smallest one
    // serves and above 3 the largest.
    QTest::newRow("just above 1") << 1.01 << 2;
    QTest::newRow("1.25") << 1.25 << 2;
    QTest::newRow("2") << 2.0 << 2;
    QTest::newRow("2.5") << 2.5 << 3;
    QTest::newRow("3") << 3.0 << 3;
    QTest::newRow("above 3") << 4.0 << 3;
}

// The image made for the ratio, or else the next larger one.
void SceneTest::pictureForEachRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(int, made);
    const QImage &image = fixture.pictures.s11.forRatio(ratio);
    // The image carries the ratio it was made for, while its size is in its own pixels: made for 2
    // it is 112 by 110.
    QCOMPARE(image.devicePixelRatio(), qreal(made));
    QCOMPARE(image.size(), QSize(56, 55) * made);
}

void SceneTest::beadsAtRatioTwoAreTheirPicturesMadeForIt_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("places"); // "y:bead" or "y:accent" on rod 10
    QTest::newRow("european") << akEuropean << "81:bead 138:bead 556:bead";
    QTest::newRow("soroban") << akSoroban << "83:bead 532:bead";
    QTest::newRow("stschoty") << akStschoty << "568:bead 384:accent 154:bead";
}

// At ratio 2 each bead shows, pixel for pixel, its picture made at twice the
// size, not its 1x picture with every pixel doubled.
void SceneTest::beadsAtRatioTwoAreTheirPicturesMadeForIt()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, places);
    fixture.ratio = 2;
    fixture.show(kind);
    SetNumber(kind, 0);
    const QImage scene = fixture.render();
    // Scene and pictures are compared in device pixels, so places known at ratio 1 count twice: y
    // 568 becomes 1136.
    const int x = 2 * (RodX(Left, RodCount) - BeadLeft(kind));
    for (const QString &place : places.split(' ')) {
        const int y = 2 * place.section(':', 0, 0).toInt();
        const Picture &picture =
            place.endsWith("accent") ? fixture.accent.picture() : fixture.bead.picture();
        const QImage made = picture.forRatio(2);
        QCOMPARE(made.size(), picture.at1x().size() * 2);
        const QImage shown = scene.copy(x, y, made.width(), made.height());
        QVERIFY2(shown == made, qPrintable(place));
        // Guards the check before it: if the larger picture were only the small one with its
        // pixels doubled, that check could not tell which of them was drawn.
        QVERIFY(shown != picture.at1x().scaled(made.size()));
    }
}

void SceneTest::textureLiesOnePixelToADevicePixel_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// In the frame's band left of the field, every device pixel shows the pixel
// of the texture's tile made for the ratio that lies on it, counted from the
// image's origin: streaks one device pixel apart, not blurred.
void SceneTest::textureLiesOnePixelToADevicePixel()
{
    QFETCH(qreal, ratio);
    fixture.ratio = ratio;
    fixture.show(akStschoty);
    SetNumber(akStschoty, 0);
    const QImage scene = fixture.render();
    // For a ratio between whole numbers this is the next larger tile, laid down without scaling:
    // at 1.25 the one made for 2.
    const QImage &tile = fixture.texture.forRatio(ratio);
    // Starts below the rounded corner and keeps clear of the black lines of frame and field, so
    // nothing but texture lies in it.
    const QRectF band(Left + 2, FrameTop + CornerEllipse, FieldInset - 4, 400);
    const QRect device(QPointF(band.topLeft() * ratio).toPoint(),
                       QPointF(band.bottomRight() * ratio).toPoint());
    // A QRect made from two points includes the second one, so the loops stop before bottom and
    // right to leave out the row and the column where the band ends.
    for (int y = device.top(); y < device.bottom(); ++y)
        for (int x = device.left(); x < device.right(); ++x)
            if (scene.pixel(x, y) != tile.pixel(x % tile.width(), y % tile.height()))
                QFAIL(qPrintable(QString("device pixel %1, %2").arg(x).arg(y)));
}

void SceneTest::picturesHaveTheirSizesAndDepths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bitsPerPixel");
    for (const int scale : {1, 2, 3}) {
        // The pictures for ratio 1 have no suffix; the others are named like "s11@2x", which is
        // then 112 by 110 pixels.
        const QString at = scale == 1 ? QString() : QString("@%1x").arg(scale);
        QTest::addRow("texture%s", qPrintable(at)) << "I5" + at << QSize(20, 46) * scale << 24;
        QTest::addRow("european bead%s", qPrintable(at))
            << "s11" + at << QSize(56, 55) * scale << 8;
        QTest::addRow("soroban bead%s", qPrintable(at)) << "s9" + at << QSize(66, 65) * scale << 8;
        QTest::addRow("schoty bead%s", qPrintable(at)) << "s9c" + at << QSize(46, 45) * scale << 8;
        QTest::addRow("schoty accent bead%s", qPrintable(at))
            << "s9d" + at << QSize(46, 45) * scale << 8;
    }
}

// The beads' corners are white, so that they fall on the white field unseen.
void SceneTest::picturesHaveTheirSizesAndDepths()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, bitsPerPixel);
    QFile file(":/bitmaps/" + name + ".bmp");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bitmap = file.readAll();
    // Byte 28 of a BMP file holds its bits per pixel. It is read from the file because Qt loads
    // 24-bit pictures into 32-bit pixels, and the image would no longer tell.
    QCOMPARE(int(quint8(bitmap.at(28))), bitsPerPixel);
    const QImage picture = QImage::fromData(bitmap);
    QCOMPARE(picture.size(), size);
    if (bitsPerPixel == 8) {
        // The picture must keep its palette when it is loaded and not be turned into full colours.
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        const int right = size.width() - 1, bottom = size.height() - 1;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            QCOMPARE(picture.pixel(corner), qRgb(255, 255, 255));
    }
}

void SceneTest::textureIsLightGreyStreaks()
{
    const QImage &texture = fixture.pictures.I5.at1x();
    QSet<int> levels;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            // Holds the texture to the same range of greys that the frame tests accept as
            // "texture", 182 to 199.
            QCOMPARE(Colour(texture.pixel(x, y)), QString("texture"));
            levels << qRed(texture.pixel(x, y));
        }
    // Red is enough to tell the levels apart, since the check above found the three channels
    // equal. 15 of the 18 possible greys occur.
    QCOMPARE(levels.size(), 15);
    const auto row = [&](int y) { return texture.copy(0, y, texture.width(), 1); };
    // Starts at 1, as the first row has none above it. No two rows in a row may be the same, or
    // the texture would show stripes of more than one pixel.
    for (int y = 1; y < texture.height(); ++y)
        QVERIFY(row(y) != row(y - 1));
}

// The scenes use fonts and text, which need an application with a GUI.
QTEST_MAIN(SceneTest)
#include "tst_scene.moc"
