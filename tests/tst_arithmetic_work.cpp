// Following a pupil through a task: steps passed as the rods show them,
// the result laid directly, a rod outside the step, and the presses that
// show a step, which alone work every task through to its result.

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
    const RodState after =
        PressRod(kind, {rods.column[press.rod], rods.upper[press.rod]}, press.y);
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

void ArithmeticWorkTest::theResultLaidEndsTheTask()
{
    ArithmeticWork work(akEuropean, {64, 28, Operation::Minus}, PlaceOrder::UnitsFirst,
                        Laid(akEuropean, 64));
    QVERIFY(!work.done());
    QVERIFY(!work.follow(Laid(akEuropean, 35)));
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
    QCOMPARE(OutsideSentence(akEuropean, check, laid),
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
