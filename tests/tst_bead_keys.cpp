// The bead keys on one rod, for every state a rod can be in: a key moves
// one bead, or five, toward the count or away from it, through the press
// rules themselves; where its deck has no bead to move that way, it gives
// no press at all.

#include "abacus.h"
#include "bead_keys.h"

#include <QTest>

Q_DECLARE_METATYPE(TAbacusKind)
Q_DECLARE_METATYPE(BeadKey)

namespace {

// The deck a key works on, read from a rod.
enum class Deck { Column, Upper, ColumnMod5 };

int DeckValue(Deck deck, RodState rod)
{
    switch (deck) {
    case Deck::Column: return rod.column;
    case Deck::Upper: return rod.upper;
    case Deck::ColumnMod5: return rod.column % 5;
    }
    return 0;
}

// Every state the kind's rods are drawn in, and a few no input reaches.
QList<RodState> States(TAbacusKind kind)
{
    QList<RodState> states;
    switch (kind) {
    case akEuropean:
        for (int upper = 0; upper <= 2; ++upper)
            for (int column = 0; column <= 5; ++column)
                states.append({column, upper});
        states.append({{-3, 0}, {6, 0}, {2, -1}, {2, 3}});
        break;
    case akSoroban:
        for (int digit = 0; digit <= 9; ++digit)
            states.append({digit, 0});
        states.append({{-7, 0}, {10, 0}, {14, 0}});
        break;
    case akStschoty:
        for (int counted = 0; counted <= 10; ++counted)
            states.append({counted, 0});
        states.append({{-1, 0}, {11, 0}});
        break;
    }
    return states;
}

// A soroban digit outside 0 to 9 puts its beads at no place a key knows; on
// the other kinds each deck's value stands for itself.
bool BeadsInPlace(TAbacusKind kind, RodState rod)
{
    return kind != akSoroban || (rod.column >= 0 && rod.column <= 9);
}

} // namespace

class BeadKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keyMovesOneOrFiveBeadsOrNone_data();
    void keyMovesOneOrFiveBeadsOrNone();
};

// A key works while its deck's value lies from `least` to `most`; there it
// changes the rod's worth by `change` and leaves the other deck alone.
void BeadKeysTest::keyMovesOneOrFiveBeadsOrNone_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<BeadKey>("key");
    QTest::addColumn<int>("deck");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("change");
    const int column = int(Deck::Column), upper = int(Deck::Upper), mod5 = int(Deck::ColumnMod5);
    const auto up = BeadKey::Up, down = BeadKey::Down, pageUp = BeadKey::PageUp,
               pageDown = BeadKey::PageDown;
    QTest::newRow("european up") << akEuropean << up << column << 0 << 4 << 1;
    QTest::newRow("european down") << akEuropean << down << column << 1 << 5 << -1;
    QTest::newRow("european page up") << akEuropean << pageUp << upper << 0 << 1 << 5;
    QTest::newRow("european page down") << akEuropean << pageDown << upper << 1 << 2 << -5;
    QTest::newRow("soroban up") << akSoroban << up << mod5 << 0 << 3 << 1;
    QTest::newRow("soroban down") << akSoroban << down << mod5 << 1 << 4 << -1;
    QTest::newRow("soroban page up") << akSoroban << pageUp << column << 0 << 4 << 5;
    QTest::newRow("soroban page down") << akSoroban << pageDown << column << 5 << 9 << -5;
    QTest::newRow("schoty up") << akStschoty << up << column << 0 << 9 << 1;
    QTest::newRow("schoty down") << akStschoty << down << column << 1 << 10 << -1;
    QTest::newRow("schoty page up") << akStschoty << pageUp << column << 0 << 5 << 5;
    QTest::newRow("schoty page down") << akStschoty << pageDown << column << 5 << 10 << -5;
}

void BeadKeysTest::keyMovesOneOrFiveBeadsOrNone()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(BeadKey, key);
    QFETCH(int, deck);
    QFETCH(int, least);
    QFETCH(int, most);
    QFETCH(int, change);
    for (const RodState rod : States(kind)) {
        const QString at = QString("column %1, upper %2").arg(rod.column).arg(rod.upper);
        const int value = DeckValue(Deck(deck), rod);
        const bool works = BeadsInPlace(kind, rod) && value >= least && value <= most;
        const auto y = BeadKeyPress(kind, rod, key);
        QVERIFY2(y.has_value() == works, qPrintable(at));
        if (!y)
            continue;
        const RodState after = PressRod(kind, rod, *y);
        QVERIFY2(RodWorth(kind, after) - RodWorth(kind, rod) == change, qPrintable(at));
        if (kind == akEuropean)
            QVERIFY2(deck == int(Deck::Upper) ? after.column == rod.column
                                              : after.upper == rod.upper,
                     qPrintable(at));
    }
}

QTEST_GUILESS_MAIN(BeadKeysTest)
#include "tst_bead_keys.moc"
