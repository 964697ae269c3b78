/*
 * Checks how a press at a window position changes the rod values for three kinds of abacus. A
 * table gives the state before the press, the point pressed and the state expected after it, and
 * one test body runs once for each row. The values live in the globals Column and Upper, which
 * ClickBead changes in place, so the body refills both before pressing. It then compares them
 * whole, so a change on a neighbouring rod fails the row too.
 */
#include "abacus.h"
#include "geometry.h"

#include <QTest>

#include <limits>

// Test data travels as QVariant, so the enum has to be known to Qt's meta-type system before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(TAbacusKind)

namespace {

// The x values in the table are absolute and assume this edge. Rod 1 takes x from 109 to 188,
// which is 50 to 129 to the right of it, and each further rod lies 80 further on, so rod 10 ends
// at 908. Changing this number means shifting every x in the table.
constexpr int Left = 59; // the frame's left edge on the window's surface
// The two ends of int stand for coordinates where adding or subtracting an offset could overflow.
// Highest also serves as a column value.
constexpr int Lowest = std::numeric_limits<int>::min();
constexpr int Highest = std::numeric_limits<int>::max();

} // namespace

class ClickBeadTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with press() by the _data suffix and runs it first, so both names have to
    // change together.
    void press_data();
    void press();
};

// Every rod starts with the same column and upper values; a press changes at
// most the pressed rod, whose values are given (rod 0: nothing changes).
void ClickBeadTest::press_data()
{
    // The column names and types must match the QFETCH lines in press(), because the lookup
    // happens by name at run time.
    QTest::addColumn<TAbacusKind>("kind");
    // On the soroban rows this value includes the upper bead's five: 7 is the lowered upper bead
    // and two lower beads.
    QTest::addColumn<int>("column");
    // Starts above 0 only in European rows; for the other two kinds it begins at 0 and must stay
    // 0.
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("rod");
    QTest::addColumn<int>("columnAfter");
    QTest::addColumn<int>("upperAfter");

    const int e = akEuropean, s = akSoroban, r = akStschoty;
    // Many rows sit in pairs on either side of a band's edge, and which band counts depends on the
    // value before the press. On the soroban y 190 is the lowered upper bead when the digit is 7,
    // giving 2, but lower row 0 when the digit is 2, giving 0. In the European upper deck, slots
    // 1, 2 and 3 set 2, 1 and 0, and the slot matching the present value is the gap. Highest ends
    // in 7: dropping two beads fits, while raising four would need 2147483649, so nothing may
    // change.
    const struct {
        const char *name;
        int kind, column, upper, x, y, rod, columnAfter, upperAfter;
    } rows[] = {
        {"rod 1 on its rod line", e, 0, 0, 142, 600, 1, 5, 0},
        {"rod 1 left edge", e, 0, 0, 109, 600, 1, 5, 0},
        {"left of rod 1", e, 0, 0, 108, 600, 0, 0, 0},
        {"rod 1 right edge", e, 0, 0, 188, 600, 1, 5, 0},
        {"rod 2 left edge", e, 0, 0, 189, 600, 2, 5, 0},
        {"rod 10 right edge", e, 0, 0, 908, 600, 10, 5, 0},
        {"right of rod 10", e, 0, 0, 909, 600, 0, 0, 0},
        {"far left, negative", e, 0, 0, -500, 600, 0, 0, 0},

        {"soroban 0, raised upper bead comes down", s, 0, 0, 142, 100, 1, 5, 0},
        {"soroban 5, lowered upper bead goes up", s, 5, 0, 142, 170, 1, 0, 0},
        {"soroban raised band top edge", s, 0, 0, 142, 80, 1, 5, 0},
        {"soroban above raised band", s, 0, 0, 142, 79, 0, 0, 0},
        {"soroban raised band bottom edge", s, 0, 0, 142, 149, 1, 5, 0},
        {"soroban 0 at 150 is in no band", s, 0, 0, 142, 150, 0, 0, 0},
        {"soroban lowered band bottom edge", s, 5, 0, 142, 219, 1, 0, 0},
        {"soroban 5 at 220 is the gap of row 0", s, 5, 0, 142, 220, 0, 0, 0},
        {"soroban 7 at 220 drops the lower beads", s, 7, 0, 142, 220, 1, 5, 0},
        {"soroban 7 at 190 lifts the upper bead", s, 7, 0, 142, 190, 1, 2, 0},
        {"soroban 3 row 0 drops all", s, 3, 0, 142, 300, 1, 0, 0},
        {"soroban 3 row 4 pushes all up", s, 3, 0, 142, 560, 1, 4, 0},
        {"soroban 3 row 3 is the gap", s, 3, 0, 142, 480, 0, 0, 0},
        {"soroban 2 at 200 takes row 0", s, 2, 0, 142, 200, 1, 0, 0},
        {"soroban 2 at 189 is above row 0", s, 2, 0, 142, 189, 0, 0, 0},
        {"soroban 2 at 190 is row 0", s, 2, 0, 142, 190, 1, 0, 0},
        {"soroban row 0 bottom edge", s, 0, 0, 142, 324, 0, 0, 0},
        {"soroban row 1 top edge", s, 0, 0, 142, 325, 1, 1, 0},
        {"soroban row 4 bottom edge", s, 0, 0, 142, 596, 1, 4, 0},
        {"soroban below row 4", s, 0, 0, 142, 597, 0, 0, 0},
        {"soroban negative digit", s, -3, 0, 142, 300, 0, 0, 0},
        {"soroban twelve keeps its tens", s, 12, 0, 142, 300, 1, 10, 0},

        {"european upper 0 at 100 lowers both", e, 0, 0, 142, 100, 1, 0, 2},
        {"european upper 0 at 160 lowers one", e, 0, 0, 142, 160, 1, 0, 1},
        {"european upper 0 at 220 is the gap", e, 0, 0, 142, 220, 0, 0, 0},
        {"european upper 1 at 220 lifts it", e, 0, 1, 142, 220, 1, 0, 0},
        {"european upper 1 at 100", e, 0, 1, 142, 100, 1, 0, 2},
        {"european upper 2 at 100 is the gap", e, 0, 2, 142, 100, 0, 0, 0},
        {"european upper 2 at 160", e, 0, 2, 142, 160, 1, 0, 1},
        {"european digit row counts as top slot", e, 0, 0, 142, 30, 1, 0, 2},
        {"european top slot band top edge", e, 0, 0, 142, 24, 1, 0, 2},
        {"european above the top slot band", e, 0, 0, 142, 23, 0, 0, 0},
        {"european slot 1 bottom edge", e, 0, 0, 142, 136, 1, 0, 2},
        {"european slot 2 top edge", e, 0, 0, 142, 137, 1, 0, 1},
        {"european slot 2 bottom edge", e, 0, 0, 142, 193, 1, 0, 1},
        {"european slot 3 top edge", e, 0, 1, 142, 194, 1, 0, 0},
        {"european slot 3 bottom edge", e, 0, 1, 142, 250, 1, 0, 0},
        {"european upper slots ignore the lower deck", e, 3, 2, 142, 100, 0, 0, 0},
        {"european lower slot 1 top edge", e, 5, 0, 142, 251, 1, 0, 0},
        {"european column 0 at 251 is the gap", e, 0, 0, 142, 251, 0, 0, 0},
        {"european lower slot 1 bottom edge", e, 5, 0, 142, 331, 1, 0, 0},
        {"european lower slot 2 top edge", e, 0, 0, 142, 332, 1, 1, 0},
        {"european column 0 at 600 pushes all up", e, 0, 0, 142, 600, 1, 5, 0},
        {"european column 5 at 300 drops all", e, 5, 0, 142, 300, 1, 0, 0},
        {"european lowest band bottom edge", e, 0, 0, 142, 616, 1, 5, 0},
        {"european below the lowest band", e, 0, 0, 142, 617, 0, 0, 0},
        {"european negative column", e, -3, 0, 142, 600, 0, 0, 0},
        {"european odd upper value", e, 0, 5, 142, 100, 0, 0, 0},

        {"stschoty 0 top bead", r, 0, 0, 142, 160, 1, 1, 0},
        {"stschoty 0 lowest bead", r, 0, 0, 142, 590, 1, 10, 0},
        {"stschoty 0 top of lowest bead", r, 0, 0, 142, 570, 1, 9, 0},
        {"stschoty 0 below all beads", r, 0, 0, 142, 650, 1, 10, 0},
        {"stschoty 10 top bead drops all", r, 10, 0, 142, 80, 1, 0, 0},
        {"stschoty 10 second bead", r, 10, 0, 142, 130, 1, 1, 0},
        {"stschoty 3 gap", r, 3, 0, 142, 240, 0, 0, 0},
        {"stschoty 3 at 38 drops all", r, 3, 0, 142, 38, 1, 0, 0},
        {"stschoty 3 above the frame is on no bead", r, 3, 0, 142, 37, 0, 0, 0},
        {"stschoty 3 far above is on no bead", r, 3, 0, 142, -60, 0, 0, 0},
        {"stschoty negative value, press above", r, -7, 0, 142, 60, 0, 0, 0},
        {"stschoty negative value, press on a bead", r, -7, 0, 142, 300, 1, 4, 0},
        {"stschoty quarter wire takes presses", r, 0, 0, 622, 160, 7, 1, 0},

        {"smallest x is on no rod", e, 0, 0, Lowest, 600, 0, 0, 0},
        {"largest x is on no rod", e, 0, 0, Highest, 600, 0, 0, 0},
        {"european smallest y", e, 0, 0, 142, Lowest, 0, 0, 0},
        {"european largest y", e, 0, 0, 142, Highest, 0, 0, 0},
        {"soroban smallest y", s, 3, 0, 142, Lowest, 0, 0, 0},
        {"soroban largest y", s, 7, 0, 142, Highest, 0, 0, 0},
        {"soroban largest value, row 0 drops the lower beads", s, Highest, 0, 142, 300, 1,
         Highest - 2, 0},
        {"soroban largest value, a lower row beyond 32 bits", s, Highest, 0, 142, 560, 0, 0, 0},
        {"stschoty smallest y is on no bead", r, 3, 0, 142, Lowest, 0, 0, 0},
        {"stschoty largest y is below all beads", r, 3, 0, 142, Highest, 1, 10, 0},
    };
    // Values are streamed in the order of the addColumn calls. The kind is cast back from int
    // because the type streamed must be the column's own.
    for (const auto &row : rows)
        QTest::newRow(row.name) << TAbacusKind(row.kind) << row.column << row.upper << row.x
                                << row.y << row.rod << row.columnAfter << row.upperAfter;
}

void ClickBeadTest::press()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(int, column);
    QFETCH(int, upper);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, rod);
    QFETCH(int, columnAfter);
    QFETCH(int, upperAfter);
    // Earlier rows leave their result in these globals, so every rod is set afresh and no row
    // depends on the one before.
    Column.fill(column);
    Upper.fill(upper);
    // Copied before the press, so that rods not pressed are expected to keep their starting
    // values.
    Rods expectedColumn = Column;
    Rods expectedUpper = Upper;
    // With rod 0 the two expected values are not used: the soroban row starting at -3 lists 0
    // after, yet -3 has to remain.
    if (rod != 0) {
        expectedColumn[rod] = columnAfter;
        expectedUpper[rod] = upperAfter;
    }

    ClickBead(kind, x, y, Left);
    // QCOMPARE leaves the function on a mismatch, so Upper is compared only once Column has
    // matched.
    QCOMPARE(Column, expectedColumn);
    QCOMPARE(Upper, expectedUpper);
}

// Needs no display: it sets up a QCoreApplication, and the test hands over plain coordinates
// instead of mouse events.
QTEST_GUILESS_MAIN(ClickBeadTest)
#include "tst_click_bead.moc"
