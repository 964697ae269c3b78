/*
 * Draws with Canvas into small in-memory images and checks the resulting pixels one by one. Shapes
 * and lines are held to exact edge columns and rows, textures to the tile's own pixels, and text
 * to font metrics or to the same text drawn by QPainter. In each test the canvas lives in an inner
 * block, so it is gone before the image is read; keep the checks after that block. The last test
 * instead starts from magenta, a colour it never draws, so that any stray pixel shows up.
 */
#include "canvas.h"
#include "fonts.h"

#include <QTest>

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;

QImage WhiteImage(int width = 40, int height = 40)
{
    // In this format the alpha byte always reads back as 0xff, so pixel() can be compared directly
    // with White, Black and qRgb().
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The rows of an image that hold anything but white.
std::pair<int, int> InkedRows(const QImage &image)
{
    // Both stay -1 for an image that is all white, so a caller checking for a top row of 20 or
    // more also fails when nothing was drawn.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

} // namespace

// Qt Test runs a slot once for every row added by the slot of the same name ending in _data, and a
// failed row doesn't stop the others.
class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void rectangleExcludesRightAndBottomEdges_data();
    void rectangleExcludesRightAndBottomEdges();
    void roundRectCutsItsCorners();
    void wideLineCoversItsColumnsAndBothEnds();
    void textureIsTiledFromTheImageOrigin_data();
    void textureIsTiledFromTheImageOrigin();
    void textIsPlacedByTheTopOfItsCell();
    void textIsQtsOwnAtEveryRatio_data();
    void textIsQtsOwnAtEveryRatio();
    void areaOfSeveralRectanglesKeepsEverythingElse();
};

void CanvasTest::rectangleExcludesRightAndBottomEdges_data()
{
    QTest::addColumn<bool>("rounded");
    QTest::newRow("rectangle") << false;
    QTest::newRow("rounded rectangle") << true;
}

void CanvasTest::rectangleExcludesRightAndBottomEdges()
{
    QFETCH(bool, rounded);
    QImage image = WhiteImage();
    {
        Canvas canvas(image);
        canvas.setBrushSolid(Qt::red);
        if (rounded)
            canvas.roundRect(5, 6, 35, 30, 6, 6);
        else
            canvas.rectangle(5, 6, 35, 30);
    }
    // Outline along the mid-lines of the four edges, fill inside, nothing beyond.
    QCOMPARE(image.pixel(20, 6), Black);
    QCOMPARE(image.pixel(20, 29), Black);
    QCOMPARE(image.pixel(5, 18), Black);
    QCOMPARE(image.pixel(34, 18), Black);
    QCOMPARE(image.pixel(20, 5), White);
    QCOMPARE(image.pixel(20, 30), White);
    QCOMPARE(image.pixel(4, 18), White);
    QCOMPARE(image.pixel(35, 18), White);
    QCOMPARE(image.pixel(20, 18), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(30, 25), qRgb(255, 0, 0));
    // The corner pixel must be white exactly when the shape is rounded, so the plain rectangle is
    // also checked to reach into its corners.
    QCOMPARE(image.pixel(5, 6) == White, rounded);
    QCOMPARE(image.pixel(34, 29) == White, rounded);
}

void CanvasTest::roundRectCutsItsCorners()
{
    QImage image = WhiteImage();
    {
        Canvas canvas(image);
        // The last two arguments are the full width and height of the corner ellipse, so the curve
        // ends 10 pixels in and (10, 0) is already on the straight edge. Taken as radii of 20,
        // they would put the outline more than two rows down at that column.
        canvas.roundRect(0, 0, 40, 40, 20, 20);
    }
    QCOMPARE(image.pixel(1, 1), White);
    QCOMPARE(image.pixel(38, 38), White);
    QCOMPARE(image.pixel(10, 0), Black);
    QCOMPARE(image.pixel(20, 39), Black);
}

void CanvasTest::wideLineCoversItsColumnsAndBothEnds()
{
    QImage image = WhiteImage();
    {
        Canvas canvas(image);
        canvas.setPenWidth(4);
        canvas.moveTo(20, 30);
        canvas.lineTo(20, 10);
    }
    // A pen 4 wide centred on x = 20 covers columns 18 to 21. Rows 10 and 30 are both inked,
    // although the line is drawn upwards and 10 is its end point.
    for (int x = 18; x <= 21; ++x) {
        QCOMPARE(image.pixel(x, 10), Black);
        QCOMPARE(image.pixel(x, 30), Black);
        QCOMPARE(image.pixel(x, 9), White);
        QCOMPARE(image.pixel(x, 31), White);
    }
    QCOMPARE(image.pixel(17, 20), White);
    QCOMPARE(image.pixel(22, 20), White);
}

void CanvasTest::textureIsTiledFromTheImageOrigin_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<bool>("rounded");
    QTest::newRow("small rectangle") << 31 << false;
    QTest::newRow("tall rectangle") << 397 << false;
    QTest::newRow("tall rounded rectangle") << 397 << true;
}

// Tall fills are made in bands: no row may be missed or drawn otherwise.
void CanvasTest::textureIsTiledFromTheImageOrigin()
{
    QFETCH(int, bottom);
    QFETCH(bool, rounded);
    QImage tile(3, 2, QImage::Format_RGB32);
    // All six tile pixels differ, red by column and green by row, so a shift of one pixel either
    // way is noticed.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            tile.setPixel(x, y, qRgb(10 * x, 100 + 50 * y, 7));
    QImage image = WhiteImage(40, 400);
    {
        Canvas canvas(image);
        canvas.setBrushTexture(Picture(tile, tile, tile));
        if (rounded)
            canvas.roundRect(7, 5, 33, bottom, 4, 4);
        else
            canvas.rectangle(7, 5, 33, bottom);
    }
    const int corner = rounded ? 4 : 1;
    for (int y = 5 + corner; y < bottom - corner; ++y) {
        QCOMPARE(image.pixel(7, y), Black);
        QCOMPARE(image.pixel(32, y), Black);
        // The tile's phase counts from the image's corner, not the rectangle's: in the plain case
        // the first filled pixel (8, 6) must show tile pixel (2, 0), where tiling from (7, 5)
        // would give (1, 1). The rounded case skips more columns to keep clear of the curves.
        for (int x = rounded ? 10 : 8; x < (rounded ? 30 : 32); ++x)
            QCOMPARE(image.pixel(x, y), tile.pixel(x % 3, y % 2));
    }
    QCOMPARE(image.pixel(20, 5), Black);
    QCOMPARE(image.pixel(20, bottom - 1), Black);
    QCOMPARE(image.pixel(20, bottom), White);
}

void CanvasTest::textIsPlacedByTheTopOfItsCell()
{
    QImage image = WhiteImage(120, 120);
    const QFont font = VerdanaFont(35, QFont::Bold);
    {
        Canvas canvas(image);
        canvas.setFont(font, Qt::black);
        canvas.setBrushClear();
        canvas.textOut(10, 20, QStringLiteral("0"));
    }
    const QFontMetrics metrics(font);
    const auto [top, bottom] = InkedRows(image);
    QVERIFY(top >= 20);
    // Capitals start ascent minus capHeight below the top of the cell, with 3 pixels allowed for
    // rounding. Had 20 been taken as the baseline, the digit would stand above row 20.
    QVERIFY(top < 20 + metrics.ascent() - metrics.capHeight() + 3);
    QVERIFY(bottom <= 20 + metrics.ascent());
}

// The digit row's text as Qt draws it itself, whether Qt keeps its glyphs
// (below 64 device pixels) or fills their outlines, which the canvas keeps:
// drawn twice, and in another colour, to reach what was kept.
void CanvasTest::textIsQtsOwnAtEveryRatio_data()
{
    // With the font's 35 taken as pixels, 1.75 gives 61.25 and 2 gives 70, so the rows lie on both
    // sides of the limit of 64.
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("text");
    QTest::newRow("1x, glyphs kept by Qt") << 1.0 << "7";
    QTest::newRow("1.75, glyphs kept by Qt") << 1.75 << "-12";
    QTest::newRow("2x, outlines") << 2.0 << "7";
    QTest::newRow("2x, outlines of a negative number") << 2.0 << "-2147483648";
    QTest::newRow("2.5, outlines off the pixel grid") << 2.5 << "90";
    QTest::newRow("3x, outlines") << 3.0 << "4";
}

void CanvasTest::textIsQtsOwnAtEveryRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, text);
    const QFont font = VerdanaFont(35, QFont::Bold);
    const auto image = [&] {
        QImage image(QSize(400, 60) * ratio, QImage::Format_RGB32);
        // The ratio has to be set before a painter opens on the image, so that both drawings use
        // the same logical coordinates while the pixels grow with the ratio.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    };
    for (const QColor &colour : {QColor(0, 0, 128), QColor(Qt::black), QColor(0, 0, 128)}) {
        QImage byQt = image(), byCanvas = image();
        {
            QPainter painter(&byQt);
            painter.setFont(font);
            painter.setPen(colour);
            // drawText() takes the baseline and textOut() the top of the cell, hence the ascent
            // added to the same 9.
            painter.drawText(5, 9 + QFontMetrics(font).ascent(), text);
        }
        {
            Canvas canvas(byCanvas);
            canvas.setFont(font, colour);
            canvas.textOut(5, 9, text);
        }
        QCOMPARE(byCanvas, byQt);
    }
}

// Two cells of the digit row and no rod strip between them, as a press may
// redraw: clearing the area and drawing across the whole image must leave
// every pixel outside it alone.
void CanvasTest::areaOfSeveralRectanglesKeepsEverythingElse()
{
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    // The gap from x = 50 to 119 lies inside the region's bounding rectangle, so clipping to that
    // rectangle alone would fail here.
    const QRegion area = QRegion(10, 0, 40, 30) | QRegion(120, 0, 40, 30);
    {
        QPainter painter(&image);
        // The canvas is declared after the painter it draws through, and so is destroyed before
        // it.
        Canvas canvas(painter, image.rect(), area);
        canvas.clear(Qt::white);
        canvas.setBrushSolid(Qt::red);
        canvas.rectangle(0, 0, 200, 120);
        canvas.setFont(VerdanaFont(35, QFont::Bold), Qt::black);
        canvas.textOut(0, 0, QStringLiteral("888888"));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area.contains(QPoint(x, y)))
                QVERIFY2(image.pixel(x, y) == qRgb(255, 0, 255),
                         qPrintable(QString("drawn outside the area at %1, %2").arg(x).arg(y)));
    // Without this check a canvas that drew nothing at all would pass.
    QCOMPARE(image.pixel(12, 2), qRgb(255, 0, 0));
}

// Fonts and their metrics need a running GUI application, which this macro creates.
QTEST_MAIN(CanvasTest)
#include "tst_canvas.moc"
