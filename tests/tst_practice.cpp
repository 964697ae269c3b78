// Practice in the model: the check of set rods and of typed answers, the
// fewest presses against a brute force over press sequences, and rounds of
// random tasks.

#include "geometry.h"
#include "practice.h"
#include "rods_text.h"

#include <QTest>

#include <map>

Q_DECLARE_METATYPE(TAbacusKind)

namespace {

constexpr int Left = 59; // the frame's left edge on the window's surface
// Rods count from 1 at the left, so 10 is the units rod and the last entry in the rod texts below.
constexpr int Rod = 10;

// Every sequence of up to two presses on the units rod, at every height of
// the drawing surface, from the rod's state: the fewest that leave it
// worth each amount.
std::map<std::int64_t, int> FewestByTrying(TAbacusKind kind, RodState start)
{
    // Maps a worth to its presses. A worth missing here can't be reached within two presses, so
    // callers ask count() before at().
    std::map<std::int64_t, int> fewest;
    // Keeps the first count noted for a worth. That is the fewest only because the calls below
    // come in rising order: 0, then 1, then 2 presses.
    const auto reached = [&](int presses) {
        const std::int64_t worth = RodWorth(kind, RodAt(Rod));
        if (!fewest.count(worth))
            fewest[worth] = presses;
    };
    const int x = Geometry::RodX(Left, Rod);
    SetRod(Rod, start);
    reached(0);
    for (int first = 0; first < Geometry::SurfaceHeight; ++first) {
        // ClickBead changes the shared rod, so each try starts from the given state again;
        // otherwise the presses of earlier heights would add up.
        SetRod(Rod, start);
        ClickBead(kind, x, first, Left);
        reached(1);
    }
    for (int first = 0; first < Geometry::SurfaceHeight; ++first)
        for (int second = 0; second < Geometry::SurfaceHeight; ++second) {
            SetRod(Rod, start);
            ClickBead(kind, x, first, Left);
            ClickBead(kind, x, second, Left);
            reached(2);
        }
    return fewest;
}

} // namespace

// The rods in Column and Upper live outside this class and nothing resets them between tests, so a
// test that reads them has to lay them first.
class PracticeTest : public QObject {
    Q_OBJECT
private slots:
    void setRodsAreChecked_data();
    void setRodsAreChecked();
    void beadsAtTheBeamAreCounted_data();
    void beadsAtTheBeamAreCounted();
    void answersAreChecked_data();
    void answersAreChecked();
    void fewestPressesAgainstTryingEverySequence_data();
    void fewestPressesAgainstTryingEverySequence();
    void fewestPressesOverTheWholeAbacus();
    void roundHasTenTasksOfTheDigitsAsked_data();
    void roundHasTenTasksOfTheDigitsAsked();
    void roundCountsEachTaskOnce();
};

// Rods right when each is worth the target's digit in its place, however its
// beads make that worth.
void PracticeTest::setRodsAreChecked_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("wrong");
    const QString zeros = "0 0 0 0 0 0 0 0 0 0";
    // The texts list rods 1 to 10. Rod 8 holds 4, and the units rod 2 lower beads and 1 upper: 2 +
    // 5 = 7, so the rods read 407.
    QTest::newRow("european right") << akEuropean << qint64(407) << "0 0 0 0 0 0 0 4 0 2"
                                    << "0 0 0 0 0 0 0 0 0 1"
                                    << "";
    QTest::newRow("european five as five lower beads")
        << akEuropean << qint64(5) << "0 0 0 0 0 0 0 0 0 5" << zeros << "";
    QTest::newRow("european five as one upper bead")
        << akEuropean << qint64(5) << zeros << "0 0 0 0 0 0 0 0 0 1"
        << "";
    // Two upper beads make 10 on the units rod. The sum matches the target, but the rods are
    // compared digit by digit: rod 9 lacks its 1 and rod 10 should be 0, so both are wrong.
    QTest::newRow("european ten on one rod is not a digit")
        << akEuropean << qint64(10) << "0 0 0 0 0 0 0 0 0 0"
        << "0 0 0 0 0 0 0 0 0 2"
        << "9 10";
    QTest::newRow("european one wrong rod") << akEuropean << qint64(407) << "0 0 0 0 0 0 0 4 1 2"
                                            << "0 0 0 0 0 0 0 0 0 1"
                                            << "9";
    QTest::newRow("a bead left on a rod beyond the number")
        << akSoroban << qint64(42) << "0 0 0 0 1 0 0 0 4 2" << zeros << "5";
    QTest::newRow("a negative rod")
        << akSoroban << qint64(42) << "0 0 0 0 0 0 0 0 4 -2" << zeros << "10";
    QTest::newRow("soroban right")
        << akSoroban << qint64(9081726354) << "9 0 8 1 7 2 6 3 5 4" << zeros << "";
    // Rod 7 is the quarter wire; its 9 beads are ignored. The digits 789 stand on rods 8 to 10 and
    // 123456 on rods 1 to 6, one rod further left than on the other kinds.
    QTest::newRow("schoty right, the quarter wire aside")
        << akStschoty << qint64(123456789) << "1 2 3 4 5 6 9 7 8 9" << zeros << "";
    // Ten beads are compared as 10, not by their last digit, so they don't pass for the target's
    // 0.
    QTest::newRow("schoty ten beads are no digit")
        << akStschoty << qint64(0) << "0 0 0 0 0 0 0 0 0 10" << zeros << "10";
}

void PracticeTest::setRodsAreChecked()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, target);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(QString, wrong);
    const AbacusRods rods{RodsFromText(column), RodsFromText(upper)};
    QCOMPARE(PickedRods(WrongRods(kind, target, rods)), wrong);
}

// The answer's last digit stands against the units rod.
void PracticeTest::beadsAtTheBeamAreCounted_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<int>("worth");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::newRow("european 0") << akEuropean << 0 << 0 << 0;
    // Five could also be one upper bead; LayWorth has to choose the five lower ones on the
    // European abacus, while the soroban row for 5 expects the upper bead.
    QTest::newRow("european 5, five lower beads") << akEuropean << 5 << 0 << 5;
    QTest::newRow("european 8") << akEuropean << 8 << 1 << 3;
    QTest::newRow("european 13, both upper beads") << akEuropean << 13 << 2 << 3;
    QTest::newRow("soroban 4") << akSoroban << 4 << 0 << 4;
    QTest::newRow("soroban 5") << akSoroban << 5 << 1 << 0;
    QTest::newRow("soroban 9") << akSoroban << 9 << 1 << 4;
    QTest::newRow("schoty 7, beads pushed over") << akStschoty << 7 << 0 << 7;
    QTest::newRow("schoty 10") << akStschoty << 10 << 0 << 10;
}

// What a pupil counts at the beam is what the rod is worth.
void PracticeTest::beadsAtTheBeamAreCounted()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(int, worth);
    QFETCH(int, upper);
    QFETCH(int, lower);
    Column.fill(0);
    Upper.fill(0);
    LayWorth(kind, Rod, worth);
    // The extra parentheses keep the macro from taking the comma inside the braces as one between
    // its arguments.
    QCOMPARE(BeadsAt(kind, RodAt(Rod)), (BeadsAtBeam{upper, lower}));
}

void PracticeTest::answersAreChecked_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("wrong");
    QTest::newRow("right") << akEuropean << qint64(407) << "407" << true << "";
    QTest::newRow("leading zeros") << akEuropean << qint64(407) << "00407" << true << "";
    QTest::newRow("one digit wrong") << akEuropean << qint64(407) << "417" << false << "9";
    // Digits are matched from the right: 7 and 0 agree with 407, and the missing hundreds count as
    // wrong on rod 8.
    QTest::newRow("a digit too few") << akEuropean << qint64(407) << "07" << false << "8";
    QTest::newRow("a digit too many") << akEuropean << qint64(407) << "1407" << false << "7";
    // Compared as 4070 against 0407, each of the four places differs, so rods 7 to 10 are all
    // named.
    QTest::newRow("shifted by a place")
        << akSoroban << qint64(407) << "4070" << false << "7 8 9 10";
    // The thousands stand on rod 6 here, since rod 7 is the quarter wire; on the other kinds they
    // are on rod 7.
    QTest::newRow("schoty passes over its quarter wire")
        << akStschoty << qint64(1234) << "2234" << false << "6";
    QTest::newRow("empty is no answer") << akEuropean << qint64(0) << "" << false << "";
    QTest::newRow("a character that is no digit")
        << akEuropean << qint64(5) << "x" << false << "10";
}

void PracticeTest::answersAreChecked()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, target);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    QFETCH(QString, wrong);
    const std::string text = answer.toStdString();
    // One function gives the verdict and the other the places, so both are checked against the
    // same row.
    QCOMPARE(AnswerIsRight(target, text), right);
    QCOMPARE(PickedRods(WrongDigits(kind, target, text)), wrong);
}

// From an empty rod and from one full of beads, every digit on every kind.
void PracticeTest::fewestPressesAgainstTryingEverySequence_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("upper");
    QTest::newRow("european from nothing") << akEuropean << 0 << 0;
    QTest::newRow("european from fifteen") << akEuropean << 5 << 2;
    QTest::newRow("european from seven") << akEuropean << 2 << 1;
    QTest::newRow("soroban from nothing") << akSoroban << 0 << 0;
    // A soroban rod keeps its whole worth in the column, so nine is 9 and 0 here, not 4 lower
    // beads and 1 upper.
    QTest::newRow("soroban from nine") << akSoroban << 9 << 0;
    QTest::newRow("schoty from nothing") << akStschoty << 0 << 0;
    QTest::newRow("schoty from ten") << akStschoty << 10 << 0;
}

void PracticeTest::fewestPressesAgainstTryingEverySequence()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(int, column);
    QFETCH(int, upper);
    const RodState start{column, upper};
    const auto tried = FewestByTrying(kind, start);
    for (int digit = 0; digit <= 9; ++digit) {
        const auto fewest = FewestPresses(kind, start, digit);
        // Guards the dereference and the at() below, as a failed check leaves the test. It also
        // proves that two presses reach each digit, without which the search would have to go
        // deeper.
        QVERIFY2(fewest && tried.count(digit), qPrintable(QString("digit %1").arg(digit)));
        QVERIFY2(
            *fewest == tried.at(digit),
            qPrintable(
                QString("digit %1: %2 against %3").arg(digit).arg(*fewest).arg(tried.at(digit))));
    }
    // A worth beyond what the rod can hold has no path, which is told by an empty optional and not
    // by a number.
    QCOMPARE(FewestPresses(kind, start, 99), std::nullopt);
    // The presses themselves, pressed on the rod, lay each worth it can hold.
    for (int worth = 0; worth <= RodWorthRange(kind, Rod).most; ++worth) {
        const auto presses = PressPath(kind, start, worth);
        QVERIFY2(presses, qPrintable(QString("worth %1").arg(worth)));
        // The path holds only from the state it was worked out for, so the rod goes back to it
        // before the heights are pressed in order.
        SetRod(Rod, start);
        for (const int y : *presses)
            ClickBead(kind, Geometry::RodX(Left, Rod), y, Left);
        QCOMPARE(RodWorth(kind, RodAt(Rod)), worth);
    }
}

// A round's number on the empty abacus: on the European abacus 6 to 9 take
// two presses, every other digit one and 0 none.
void PracticeTest::fewestPressesOverTheWholeAbacus()
{
    const AbacusRods empty{};
    // One term per digit, from the 9 down to the 4, 13 in all. The 5 costs a single press, unlike
    // 6 to 9.
    QCOMPARE(FewestPresses(akEuropean, empty, 9081726354), 2 + 0 + 2 + 1 + 2 + 1 + 2 + 1 + 1 + 1);
    QCOMPARE(FewestPresses(akSoroban, empty, 0), 0);
    // Nine digits other than 0 take one press each; the quarter wire adds none.
    QCOMPARE(FewestPresses(akStschoty, empty, 123456789), 9);
}

void PracticeTest::roundHasTenTasksOfTheDigitsAsked_data()
{
    QTest::addColumn<int>("digits");
    for (const int digits : {1, 2, 5, 9, 10})
        QTest::addRow("%d digits", digits) << digits;
}

void PracticeTest::roundHasTenTasksOfTheDigitsAsked()
{
    QFETCH(int, digits);
    // Two generators with the same seed: the second round must show the same number at each task,
    // and is checked and moved on in step with the first.
    PracticeNumbers numbers(20261215), again(20261215);
    PracticeRound round(Exercise::Read, digits, numbers), same(Exercise::Read, digits, again);
    QSet<qint64> seen;
    for (int task = 1; task <= TasksInRound; ++task) {
        QCOMPARE(round.task(), task);
        QCOMPARE(QString::number(round.number()).size(), digits);
        QCOMPARE(round.number(), same.number());
        seen << round.number();
        round.check(true);
        same.check(true);
        // True for tasks 1 to 9; after the tenth there is nothing to move on to, and the round is
        // over.
        QCOMPARE(round.next(), task < TasksInRound);
        same.next();
    }
    QVERIFY(round.over());
    // Numbers may repeat within a round, and the set drops repeats. One digit leaves few numbers
    // to draw from, so 4 different ones out of ten are enough; longer numbers need at least 9.
    QVERIFY(seen.size() > (digits == 1 ? 3 : 8));
}

void PracticeTest::roundCountsEachTaskOnce()
{
    PracticeNumbers numbers(7);
    PracticeRound round(Exercise::Set, 3, numbers);
    QVERIFY(!round.next()); // not before the task is checked
    round.check(true);
    // A second verdict on the same task changes nothing: the first one stands, so the count stays
    // at 1.
    round.check(false);
    QCOMPARE(round.right(), 1);
    QVERIFY(round.next());
    round.check(false);
    QCOMPARE(round.right(), 1);
    QVERIFY(!round.over());
}

QTEST_GUILESS_MAIN(PracticeTest)
#include "tst_practice.moc"
