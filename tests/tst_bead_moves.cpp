// Pressing a drawn bead moves it across the gap, as on a real abacus; pressing
// the gap it leaves behind changes nothing. Bead places are read off the
// drawn scene, not taken from the program's geometry.

#include "scene_fixture.h"

#include <QTest>

#include <algorithm>
#include <set>

Q_DECLARE_METATYPE(TAbacusKind)

namespace {

constexpr int Left = 59;
constexpr int Rod = 1;

bool ShowsAt(const QImage &scene, int x, int y, const QImage &picture)
{
    for (int row = 0; row < picture.height(); ++row)
        for (int column = 0; column < picture.width(); ++column)
            if (scene.pixel(x + column, y + row) != picture.pixel(column, row))
                return false;
    return true;
}

// The left edge of the rod's bead pictures: the first column where one is drawn.
int BeadLeft(const QImage &scene, const QImage &bead)
{
    const int rodX = Geometry::RodX(Left, Rod);
    for (int x = rodX - bead.width(); x <= rodX; ++x)
        for (int y = 0; y + bead.height() <= scene.height(); ++y)
            if (ShowsAt(scene, x, y, bead))
                return x;
    return -1;
}

struct Beads {
    int left;
    std::set<int> tops; // top edges of the drawn bead pictures
};

Beads DrawnBeads(const QImage &scene, const SceneFixture &fixture)
{
    const QImage &bead = fixture.bead.picture().at1x();
    Beads beads{BeadLeft(scene, bead), {}};
    for (int y = 0; y + bead.height() <= scene.height(); ++y)
        if (ShowsAt(scene, beads.left, y, bead) ||
            (Kind == akStschoty && ShowsAt(scene, beads.left, y, fixture.accent.picture().at1x())))
            beads.tops.insert(y);
    return beads;
}

std::set<int> Minus(const std::set<int> &a, const std::set<int> &b)
{
    std::set<int> difference;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(),
                        std::inserter(difference, difference.end()));
    return difference;
}

} // namespace

class BeadMovesTest : public QObject {
    Q_OBJECT
private slots:
    void pressMovesBeadAcrossTheGap_data();
    void pressMovesBeadAcrossTheGap();

private:
    void setRod(TAbacusKind kind, int value);
    void checkPress(int top, const Beads &before);
    SceneFixture fixture;
};

void BeadMovesTest::setRod(TAbacusKind kind, int value)
{
    Column.fill(0);
    Upper.fill(0);
    if (kind == akEuropean) {
        Upper[Rod] = value / 6;
        Column[Rod] = value % 6;
    } else {
        Column[Rod] = value;
    }
}

void BeadMovesTest::pressMovesBeadAcrossTheGap_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<int>("values"); // European: upper 0..2 times six columns 0..5
    QTest::newRow("european") << akEuropean << 18;
    QTest::newRow("soroban") << akSoroban << 10;
    QTest::newRow("stschoty") << akStschoty << 11;
}

void BeadMovesTest::pressMovesBeadAcrossTheGap()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(int, values);
    fixture.show(kind);
    for (int value = 0; value < values; ++value) {
        setRod(kind, value);
        const Beads before = DrawnBeads(fixture.render(), fixture);
        QVERIFY(!before.tops.empty());
        for (int top : before.tops) {
            setRod(kind, value);
            checkPress(top, before);
            if (QTest::currentTestFailed())
                return qWarning("value %d, bead at %d", value, top);
        }
    }
}

// The pressed bead leaves its place, the beads that arrive all lie on one side
// of it (where the gap was), none is lost; a second press on the place it left
// changes nothing.
void BeadMovesTest::checkPress(int top, const Beads &before)
{
    const int x = Geometry::RodX(Left, Rod);
    const int y = top + fixture.bead.picture().at1x().height() / 2;
    ClickBead(Kind, x, y, Left);
    const Beads after = DrawnBeads(fixture.render(), fixture);
    QCOMPARE(after.tops.size(), before.tops.size());
    QVERIFY(!after.tops.count(top));
    const std::set<int> arrived = Minus(after.tops, before.tops);
    QVERIFY(!arrived.empty());
    const bool allAbove = *arrived.rbegin() < top;
    const bool allBelow = *arrived.begin() > top;
    QVERIFY(allAbove || allBelow);

    const Rods column = Column, upper = Upper;
    ClickBead(Kind, x, y, Left);
    QCOMPARE(Column, column);
    QCOMPARE(Upper, upper);
}

QTEST_MAIN(BeadMovesTest)
#include "tst_bead_moves.moc"
