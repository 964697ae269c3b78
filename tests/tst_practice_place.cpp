// Where the practice window stands beside the abacus window, frames
// included: on screens from 1280 x 720 up never over the drawn abacus, both
// title bars on the screen, the tops in line; on a screen of 1024 x 768
// over the highest places, above the bar; and full screen right of the
// abacus, above the bar.

#include "practice_place.h"

#include <QTest>

#include <algorithm>

namespace {

// The frame has a border left, right and below, while the title bar alone stands on top, so the
// board's frame measures 1010 x 734.
constexpr int Border = 1, TitleBar = 22;       // an openbox-like frame
// Counted from the frame's left edge, 950 in all; with the board at x = 0 it is the first column
// free for the practice window.
constexpr int AbacusRight = Border + 59 + 890; // the drawn frame's right edge
// Counted from the top of the frame, 701 in all, so a board at y = 17 has its bar at 718.
constexpr int BarTop = TitleBar + 679;         // the bar below the drawing surface
const QSize Board(1008 + 2 * Border, 711 + TitleBar + Border);
const QSize Wide(420, 430);
constexpr int NarrowWidth = 190;

// Narrow, the window grows taller as it gets narrower, down to its
// controls' height.
int NarrowHeight(int width)
{
    // One pixel less in width costs one row in height: 330 wide needs 560 rows, 190 wide needs
    // 700. From 490 on the height stays at 400, so with less than 400 rows no narrow layout fits.
    return std::max(400, 560 + (330 - width));
}

// The height is handed over as a function because it depends on the width that the placing settles
// on.
const PracticeNeeds Needs{Wide, NarrowWidth, NarrowHeight};

} // namespace

class PracticePlaceTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
    // each row.
    void neverOverTheAbacus_data();
    void neverOverTheAbacus();
    void overTheHighestPlacesWhereNoPlaceIsFree_data();
    void overTheHighestPlacesWhereNoPlaceIsFree();
    void onTheWallRightOfTheAbacusAboveTheBar_data();
    void onTheWallRightOfTheAbacusAboveTheBar();
};

void PracticePlaceTest::neverOverTheAbacus_data()
{
    // Names and types here must match the QFETCH lines of the test, which look the columns up by
    // name.
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QPoint>("boardAfter");
    QTest::addColumn<QRect>("practice");
    QTest::addColumn<bool>("narrow");
    // The board centred as the program places it at start.
    QTest::newRow("1920 x 1080: right of the board")
        << QRect(0, 0, 1920, 1080) << QPoint(455, 173) << QPoint(455, 173)
        << QRect(455 + Board.width(), 173, Wide.width(), Wide.height()) << false;
    // Right of the board the window would end at 900 + 1010 + 420 = 2330, past 1920; on the left
    // it starts at 480.
    QTest::newRow("1920 x 1080, the board moved right: left of it")
        << QRect(0, 0, 1920, 1080) << QPoint(900, 100) << QPoint(900, 100)
        << QRect(900 - Wide.width(), 100, Wide.width(), Wide.height()) << false;
    // Neither side has 420 pixels, but both windows together take 1430 of the 1600. The 170 left
    // over are halved, which puts the board at 85.
    QTest::newRow("1600 x 900: the board moves over")
        << QRect(0, 0, 1600, 900) << QPoint(295, 83) << QPoint(85, 83)
        << QRect(85 + Board.width(), 83, Wide.width(), Wide.height()) << false;
    // Side by side at full width they need 1430 pixels, more than 1366. The practice window may
    // then cover the board's empty right part, from 950 on: 416 wide and 890 - 416 = 474 high.
    QTest::newRow("1366 x 768: narrow beside the drawn abacus")
        << QRect(0, 0, 1366, 768) << QPoint(178, 15) << QPoint(0, 15)
        << QRect(AbacusRight, 15, 1366 - AbacusRight, NarrowHeight(1366 - AbacusRight)) << true;
    QTest::newRow("1280 x 720: 330 pixels right of the abacus, at the top")
        << QRect(0, 0, 1280, 720) << QPoint(135, 0) << QPoint(0, 0)
        << QRect(AbacusRight, 0, 1280 - AbacusRight, NarrowHeight(1280 - AbacusRight)) << true;
    QTest::newRow("1280 x 720 under a panel of 30 rows")
        << QRect(0, 30, 1280, 690) << QPoint(135, 30) << QPoint(0, 30)
        << QRect(AbacusRight, 30, 1280 - AbacusRight, NarrowHeight(1280 - AbacusRight)) << true;
    // The width of 330 needs 560 rows, so the window starts at 720 - 560 = 160, above the board's
    // top at 200; the board keeps its height on the screen.
    QTest::newRow("1280 x 720, the board low: moved up, never above the free area")
        << QRect(0, 0, 1280, 720) << QPoint(135, 200) << QPoint(0, 200)
        << QRect(AbacusRight, 720 - NarrowHeight(1280 - AbacusRight), 1280 - AbacusRight,
                 NarrowHeight(1280 - AbacusRight))
        << true;
    QTest::newRow("1920 x 1080, the board low: the window moved up to fit")
        << QRect(0, 0, 1920, 1080) << QPoint(455, 800) << QPoint(455, 800)
        << QRect(455 + Board.width(), 1080 - Wide.height(), Wide.width(), Wide.height()) << false;
}

void PracticePlaceTest::neverOverTheAbacus()
{
    QFETCH(QRect, free);
    QFETCH(QPoint, board);
    QFETCH(QPoint, boardAfter);
    QFETCH(QRect, practice);
    QFETCH(bool, narrow);
    const PracticePlace place =
        PlacePractice({QRect(board, Board), AbacusRight, BarTop}, free, Needs);
    QCOMPARE(place.board, boardAfter);
    QCOMPARE(place.practice, practice);
    QCOMPARE(place.narrow, narrow);
    // The drawn abacus on the screen, without the title bar and the 32 rows of the bar: 949 x 679.
    // Touching its right edge at 950 is no overlap.
    const QRect abacus(place.board.x() + Border, place.board.y() + TitleBar, AbacusRight - Border,
                       Board.height() - TitleBar - Border - 32);
    QVERIFY(!place.practice.intersects(abacus));
    QVERIFY(place.practice.top() >= free.top());
    QVERIFY(place.practice.right() <= free.right());
}

void PracticePlaceTest::overTheHighestPlacesWhereNoPlaceIsFree_data()
{
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QRect>("practice");
    QTest::addColumn<bool>("narrow");
    // The bar is at 17 + 701 = 718 and the narrowest layout ends at 717, so the least width is
    // enough and covers the least.
    QTest::newRow("1024 x 768: narrow over the left part, as its contents allow")
        << QRect(0, 0, 1024, 768) << QPoint(7, 17) << QRect(0, 17, NarrowWidth, 700) << true;
    // Here the screen's bottom is the limit, not the bar at 801: 768 - 100 leaves 668 rows, which
    // takes a width of 890 - 668 = 222.
    QTest::newRow("1024 x 768, the board low: as narrow as the screen's bottom allows")
        << QRect(0, 0, 1024, 768) << QPoint(7, 100) << QRect(0, 100, 222, 668) << true;
    QTest::newRow("1024 x 768 under a panel of 30 rows")
        << QRect(0, 30, 1024, 738) << QPoint(7, 30) << QRect(0, 30, NarrowWidth, 700) << true;
    // The 330 pixels beside the abacus would need 560 rows. With 500 the width must grow to 390,
    // which reaches over the abacus.
    QTest::newRow("1280 x 720, too short beside the abacus")
        << QRect(0, 0, 1280, 500) << QPoint(135, 0) << QRect(0, 0, 390, 500) << true;
    QTest::newRow("no width ends above the bar: laid out wide, within the screen")
        << QRect(0, 0, 1024, 300) << QPoint(7, 0) << QRect(QPoint(0, 0), Wide) << false;
}

// Where no place leaves the drawn abacus free, the practice window covers
// the highest places, never a control of the bar, and stays on the screen.
void PracticePlaceTest::overTheHighestPlacesWhereNoPlaceIsFree()
{
    QFETCH(QRect, free);
    QFETCH(QPoint, board);
    QFETCH(QRect, practice);
    QFETCH(bool, narrow);
    const PracticePlace place =
        PlacePractice({QRect(board, Board), AbacusRight, BarTop}, free, Needs);
    // The board gives up its place across, going to the left edge of the free area, but never its
    // height on the screen.
    QCOMPARE(place.board, QPoint(free.left(), board.y()));
    QCOMPARE(place.practice, practice);
    QCOMPARE(place.narrow, narrow);
    if (narrow)
        QVERIFY(place.practice.bottom() < place.board.y() + BarTop);
    QVERIFY(place.practice.width() >= NarrowWidth);
    // Only the corner is asked for, since the wide layout's 430 rows are more than the last row's
    // 300.
    QVERIFY(free.contains(place.practice.topLeft()));
}

void PracticePlaceTest::onTheWallRightOfTheAbacusAboveTheBar_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("abacusWidth");
    QTest::addColumn<QRect>("practice");
    QTest::newRow("1920 x 1200: the room right of the abacus")
        << QRect(0, 0, 1920, 1200) << 1700 << QRect(1700, 0, 220, 670);
    // Only 120 pixels are left beside the abacus, so the window keeps 190 and starts at 1920 - 190
    // = 1730, over the abacus.
    QTest::newRow("1920 x 1200: never narrower than its contents")
        << QRect(0, 0, 1920, 1200) << 1800 << QRect(1730, 0, NarrowWidth, NarrowHeight(190));
    // The bar starts at 700 - 38 = 662, and 890 - 662 gives the width of 228.
    QTest::newRow("1024 x 700: wider than its contents need, to end above the bar")
        << QRect(0, 0, 1024, 700) << 850 << QRect(1024 - 228, 0, 228, 662);
    QTest::newRow("a second screen right of the first")
        << QRect(1920, 0, 1024, 700) << 850 << QRect(1920 + 1024 - 228, 0, 228, 662);
    QTest::newRow("1024 x 420: no width ends above the bar, laid out wide")
        << QRect(0, 0, 1024, 420) << 850 << QRect(QPoint(1024 - Wide.width(), 0), Wide);
}

void PracticePlaceTest::onTheWallRightOfTheAbacusAboveTheBar()
{
    QFETCH(QRect, screen);
    QFETCH(int, abacusWidth);
    QFETCH(QRect, practice);
    constexpr int WallBar = 38;
    // A distance from the screen's top, not a position, hence the screen.top() added in the last
    // check.
    const int barTop = screen.height() - WallBar;
    const PracticePlace place = PlaceOnWall(screen, abacusWidth, barTop, Needs);
    QCOMPARE(place.practice, practice);
    // The rows need no column for the layout: an expected size other than Wide means narrow.
    QCOMPARE(place.narrow, practice.size() != Wide);
    QVERIFY(!place.narrow || practice.bottom() < screen.top() + barTop);
}

QTEST_APPLESS_MAIN(PracticePlaceTest)
#include "tst_practice_place.moc"
