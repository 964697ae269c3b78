// Where the practice window stands beside the abacus window, frames
// included, on screens from 1280 x 720 up: never over the drawn abacus,
// both title bars on the screen, the tops in line.

#include "practice_place.h"

#include <QTest>

namespace {

constexpr int Border = 1, TitleBar = 22;       // an openbox-like frame
constexpr int AbacusRight = Border + 59 + 890; // the drawn frame's right edge
const QSize Board(1008 + 2 * Border, 711 + TitleBar + Border);
const QSize Wide(420, 430);

// Narrow, the window grows taller as it gets narrower.
int NarrowHeight(int width)
{
    return 560 + (330 - width);
}

} // namespace

class PracticePlaceTest : public QObject {
    Q_OBJECT
private slots:
    void neverOverTheAbacus_data();
    void neverOverTheAbacus();
};

void PracticePlaceTest::neverOverTheAbacus_data()
{
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QPoint>("board");
    QTest::addColumn<QPoint>("boardAfter");
    QTest::addColumn<QRect>("practice");
    QTest::addColumn<bool>("narrow");
    // The board centred as the program places it at start.
    QTest::newRow("1920 x 1080: right of the board")
        << QRect(0, 0, 1920, 1080) << QPoint(455, 173) << QPoint(455, 173)
        << QRect(455 + Board.width(), 173, Wide.width(), Wide.height()) << false;
    QTest::newRow("1920 x 1080, the board moved right: left of it")
        << QRect(0, 0, 1920, 1080) << QPoint(900, 100) << QPoint(900, 100)
        << QRect(900 - Wide.width(), 100, Wide.width(), Wide.height()) << false;
    QTest::newRow("1600 x 900: the board moves over")
        << QRect(0, 0, 1600, 900) << QPoint(295, 83) << QPoint(85, 83)
        << QRect(85 + Board.width(), 83, Wide.width(), Wide.height()) << false;
    QTest::newRow("1366 x 768: narrow beside the drawn abacus")
        << QRect(0, 0, 1366, 768) << QPoint(178, 15) << QPoint(0, 15)
        << QRect(AbacusRight, 15, 1366 - AbacusRight, NarrowHeight(1366 - AbacusRight)) << true;
    QTest::newRow("1280 x 720: 330 pixels right of the abacus, at the top")
        << QRect(0, 0, 1280, 720) << QPoint(135, 0) << QPoint(0, 0)
        << QRect(AbacusRight, 0, 1280 - AbacusRight, NarrowHeight(1280 - AbacusRight)) << true;
    QTest::newRow("1280 x 720 under a panel of 30 rows")
        << QRect(0, 30, 1280, 690) << QPoint(135, 30) << QPoint(0, 30)
        << QRect(AbacusRight, 30, 1280 - AbacusRight, NarrowHeight(1280 - AbacusRight)) << true;
    QTest::newRow("a short free area: moved up, never above it")
        << QRect(0, 0, 1280, 500) << QPoint(135, 0) << QPoint(0, 0)
        << QRect(AbacusRight, 0, 1280 - AbacusRight, NarrowHeight(1280 - AbacusRight)) << true;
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
        PlacePractice(QRect(board, Board), AbacusRight, free, Wide, NarrowHeight);
    QCOMPARE(place.board, boardAfter);
    QCOMPARE(place.practice, practice);
    QCOMPARE(place.narrow, narrow);
    const QRect abacus(place.board.x() + Border, place.board.y() + TitleBar, AbacusRight - Border,
                       Board.height() - TitleBar - Border - 32);
    QVERIFY(!place.practice.intersects(abacus));
    QVERIFY(place.practice.top() >= free.top());
    QVERIFY(place.practice.right() <= free.right());
}

QTEST_APPLESS_MAIN(PracticePlaceTest)
#include "tst_practice_place.moc"
