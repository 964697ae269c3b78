// Following a pupil through a task: the open step as the beads show it,
// whatever the path (undo into an earlier step, two steps at once, a rod on
// its way through a five's exchange), the result laid directly, a rod
// outside the step, and the presses that show a step, in the order the hands
// go, which alone work every task through to its result.

#include "arithmetic_work.h"
#include "practice.h"

#include <QTest>

Q_DECLARE_METATYPE(TAbacusKind)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PlaceOrder)

namespace {

AbacusRods Laid(TAbacusKind kind, std::int64_t number)
{
    const AbacusRods saved = AbacusRods::now();
    SetNumber(kind, number);
    const AbacusRods laid = AbacusRods::now();
    saved.lay();
    return laid;
}

// Presses at the rods as the shown step asks, one at a time.
AbacusRods Pressed(TAbacusKind kind, AbacusRods rods, const ArithmeticWork::Press &press)
{
    const RodState after = PressRod(kind, {rods.column[press.rod], rods.upper[press.rod]}, press.y);
    rods.column[press.rod] = after.column;
    rods.upper[press.rod] = after.upper;
    return rods;
}

} // namespace

class ArithmeticWorkTest : public QObject {
    Q_OBJECT
private slots:
    void shownPressesWorkEveryStep_data();
    void shownPressesWorkEveryStep();
    void theOpenStepFollowsFromTheBeads_data();
    void theOpenStepFollowsFromTheBeads();
    void shownChainsGoAsTheHands_data();
    void shownChainsGoAsTheHands();
    void theResultLaidEndsTheTask();
    void aRodOutsideTheStepIsNamedAndPutBackFirst();
    void whatTheStepsRodsMustStillShow();
};

void ArithmeticWorkTest::shownPressesWorkEveryStep_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<PlaceOrder>("order");
    QTest::addColumn<int>("steps");
    const auto row = [](const char *name, TAbacusKind kind, qint64 first, qint64 second,
                        Operation operation, PlaceOrder order, int steps) {
        QTest::newRow(name) << kind << first << second << operation << order << steps;
    };
    const auto units = PlaceOrder::UnitsFirst, highest = PlaceOrder::HighestFirst;
    const auto plus = Operation::Plus, minus = Operation::Minus;
    row("european 7 + 5", akEuropean, 7, 5, plus, units, 3);
    row("european 64 - 28", akEuropean, 64, 28, minus, units, 4);
    row("european 999 + 1", akEuropean, 999, 1, plus, units, 4);
    row("european 1000 - 1 highest first", akEuropean, 1000, 1, minus, highest, 4);
    row("soroban 7 + 5", akSoroban, 7, 5, plus, highest, 1);
    row("soroban 4 + 1", akSoroban, 4, 1, plus, units, 1);
    row("soroban 999 + 1", akSoroban, 999, 1, plus, units, 1);
    row("soroban 1000 - 1", akSoroban, 1000, 1, minus, highest, 1);
    row("schoty 7 + 5", akStschoty, 7, 5, plus, units, 3);
    row("schoty 1999 + 1 over the quarter wire", akStschoty, 1999, 1, plus, units, 4);
    row("schoty 1000 - 1", akStschoty, 1000, 1, minus, units, 4);
    row("european 347 + 85 highest first", akEuropean, 347, 85, plus, highest, 6);
}

// Each shown press moves the rods towards the open step; the steps pass one
// by one, in order, and the rods end at the result.
void ArithmeticWorkTest::shownPressesWorkEveryStep()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(Operation, operation);
    QFETCH(PlaceOrder, order);
    QFETCH(int, steps);
    AbacusRods rods = Laid(kind, first);
    ArithmeticWork work(kind, {first, second, operation}, order, rods);
    QCOMPARE(work.stepCount(), steps);
    int passed = 0;
    for (int press = 0; !work.done(); ++press) {
        QVERIFY2(press < 500, "the shown presses never end the task");
        const auto next = work.nextPress(rods);
        QVERIFY(next);
        rods = Pressed(kind, rods, *next);
        if (work.follow(rods))
            QCOMPARE(work.done() ? work.stepCount() : work.stepNumber() - 1, ++passed);
    }
    QCOMPARE(passed, steps);
    QCOMPARE(WrongRods(kind, work.result(), rods), RodFlags{});
    QVERIFY(!work.nextPress(rods));
}

void ArithmeticWorkTest::theOpenStepFollowsFromTheBeads_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<PlaceOrder>("order");
    // The rods one after another, each "units tens hundreds" by worth, and
    // the step open then ("done" once the result shows), with the rods
    // outside it that moved after a slash: "1/8".
    QTest::addColumn<QStringList>("rods");
    QTest::addColumn<QStringList>("open");
    const auto plus = Operation::Plus, minus = Operation::Minus;
    const auto units = PlaceOrder::UnitsFirst, highest = PlaceOrder::HighestFirst;
    QTest::newRow("European 7 + 5: undo into the fill opens it again")
        << akEuropean << qint64(7) << plus << qint64(5) << units
        << QStringList{"8", "10", "9", "10", "0", "0 1", "0", "5", "10", "2 1"}
        << QStringList{"1", "2", "1", "2", "2", "3", "2", "2", "2", "done"};
    QTest::newRow("schoty 7 + 5: undo into the fill opens it again")
        << akStschoty << qint64(7) << plus << qint64(5) << units
        << QStringList{"10", "9", "10", "0 1", "0"} << QStringList{"2", "1", "2", "3", "2"};
    QTest::newRow("European 47 + 38: two steps at once")
        << akEuropean << qint64(47) << plus << qint64(38) << units
        << QStringList{"5 5", "0 5", "5 8"} << QStringList{"4", "3", "done"};
    QTest::newRow("European 64 - 28: through the rest's five and back")
        << akEuropean << qint64(64) << minus << qint64(28) << units
        << QStringList{"0 6", "10 5", "5 5", "6 5", "5 5", "6 5", "6 3"}
        << QStringList{"2", "3", "3", "4", "3", "4", "done"};
    QTest::newRow("European 7 + 5: a rod outside the step")
        << akEuropean << qint64(7) << plus << qint64(5) << units
        << QStringList{"7 0 3", "10 0 3", "10 0 0"} << QStringList{"1/8", "1/8", "2"};
    QTest::newRow("soroban 347 + 85 highest first: undo inside a chain")
        << akSoroban << qint64(347) << plus << qint64(85) << highest
        << QStringList{"7 2 4", "7 4 3", "7 2 4", "2 3 4"} << QStringList{"2", "1", "2", "done"};
}

// The rods are laid as each row says, one state after another, and the
// work follows them as it follows a pupil's moves.
void ArithmeticWorkTest::theOpenStepFollowsFromTheBeads()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, first);
    QFETCH(Operation, operation);
    QFETCH(qint64, second);
    QFETCH(PlaceOrder, order);
    QFETCH(QStringList, rods);
    QFETCH(QStringList, open);
    ArithmeticWork work(kind, {first, second, operation}, order, Laid(kind, first));
    const AbacusRods saved = AbacusRods::now();
    for (int at = 0; at < rods.size(); ++at) {
        SetNumber(kind, first);
        const QStringList worths = rods[at].split(' ');
        for (int place = 0; place < worths.size(); ++place)
            LayWorth(kind, RodOfPlace(kind, place), worths[place].toInt());
        const AbacusRods now = AbacusRods::now();
        work.follow(now);
        QString shown = work.done() ? "done" : QString::number(work.stepNumber());
        QStringList outside;
        for (int rod = 1; rod <= RodCount; ++rod)
            if (work.check(now).outside[rod])
                outside << QString::number(rod);
        if (!outside.isEmpty())
            shown += "/" + outside.join(' ');
        QVERIFY2(shown == open[at], qPrintable(rods[at] + ": " + shown));
    }
    saved.lay();
}

void ArithmeticWorkTest::shownChainsGoAsTheHands_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("second");
    QTest::newRow("999 + 1") << qint64(999) << Operation::Plus << qint64(1);
    QTest::newRow("95 + 7") << qint64(95) << Operation::Plus << qint64(7);
    QTest::newRow("1000 - 1") << qint64(1000) << Operation::Minus << qint64(1);
    QTest::newRow("305 - 7") << qint64(305) << Operation::Minus << qint64(7);
}

// On the soroban a carry goes leftwards after the rod itself, a borrow comes
// from the farthest rod first: the rods never show more than the larger of
// the task's two ends, as they would if the carry came first (999 + 1
// through 1999) or the borrow last (1000 - 1 through 1009).
void ArithmeticWorkTest::shownChainsGoAsTheHands()
{
    QFETCH(qint64, first);
    QFETCH(Operation, operation);
    QFETCH(qint64, second);
    AbacusRods rods = Laid(akSoroban, first);
    ArithmeticWork work(akSoroban, {first, second, operation}, PlaceOrder::UnitsFirst, rods);
    const qint64 most = std::max<qint64>(first, work.result());
    while (const auto press = work.nextPress(rods)) {
        rods = Pressed(akSoroban, rods, *press);
        qint64 shown = 0;
        for (int place = DigitsOn(akSoroban) - 1; place >= 0; --place)
            shown = shown * 10 + RodWorth(akSoroban, rods.at(RodOfPlace(akSoroban, place)));
        QVERIFY2(shown <= most, qPrintable(QString::number(shown)));
        work.follow(rods);
    }
    QVERIFY(work.done());
}

void ArithmeticWorkTest::theResultLaidEndsTheTask()
{
    ArithmeticWork work(akEuropean, {64, 28, Operation::Minus}, PlaceOrder::UnitsFirst,
                        Laid(akEuropean, 64));
    QVERIFY(!work.done());
    work.follow(Laid(akEuropean, 35));
    QVERIFY(!work.done());
    QVERIFY(work.follow(Laid(akEuropean, 36)));
    QVERIFY(work.done());
    QCOMPARE(work.step(), nullptr);
}

void ArithmeticWorkTest::aRodOutsideTheStepIsNamedAndPutBackFirst()
{
    const AbacusRods laid = Laid(akEuropean, 347);
    ArithmeticWork work(akEuropean, {347, 85, Operation::Plus}, PlaceOrder::UnitsFirst, laid);
    AbacusRods moved = laid;
    moved.column[8] = 1; // the hundreds from 3 to 1
    const StepCheck check = work.check(moved);
    QVERIFY(check.outside[8]);
    QVERIFY(!work.follow(moved));
    QCOMPARE(OutsideSentence(akEuropean, check, WorthsOf(akEuropean, laid)),
             "Stab 8 (Hunderter) gehört nicht zu diesem Schritt: stelle ihn zurück auf 3.");
    QCOMPARE(work.nextPress(moved)->rod, 8);
}

void ArithmeticWorkTest::whatTheStepsRodsMustStillShow()
{
    const AbacusRods laid = Laid(akSoroban, 7);
    ArithmeticWork work(akSoroban, {7, 5, Operation::Plus}, PlaceOrder::UnitsFirst, laid);
    QCOMPARE(NotYetSentence(*work.step(), work.check(laid), akSoroban),
             "Noch nicht: Stab 10 (Einer) muss 2 zeigen, Stab 9 (Zehner) muss 1 zeigen.");
    const AbacusRods halfway = Laid(akSoroban, 2);
    QCOMPARE(NotYetSentence(*work.step(), work.check(halfway), akSoroban),
             "Noch nicht: Stab 9 (Zehner) muss 1 zeigen.");
    QCOMPARE(RodWithPlace(akStschoty, 7), "Stab 7");
}

QTEST_APPLESS_MAIN(ArithmeticWorkTest)
#include "tst_arithmetic_work.moc"
