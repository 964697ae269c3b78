// Adding and subtracting step by step on each kind, in both orders: the
// worked examples a teacher gives, the cascades of 999 + 1 and 1000 - 1, a
// partner of 5 on the soroban, and a carry over the schoty's quarter wire.
// Every task's steps, laid one after another, end at the result.

#include "arithmetic_steps.h"

#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(TAbacusKind)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PlaceOrder)

namespace {

QString KindName(StepKind kind)
{
    switch (kind) {
    case StepKind::Direct: return "direct";
    case StepKind::PartnerOfFive: return "partner5";
    case StepKind::FillToTen: return "fill";
    case StepKind::Bundle: return "bundle";
    case StepKind::Rest: return "rest";
    case StepKind::Clear: return "clear";
    case StepKind::Unbundle: return "unbundle";
    case StepKind::PartnerOfTen: return "partner10";
    }
    return {};
}

// "fill 10:7>10 · bundle 10:10>0 9:0>1 · rest 10:0>2"
QString StepsText(const std::vector<ArithmeticStep> &steps)
{
    QStringList written;
    for (const ArithmeticStep &step : steps) {
        QStringList rods{KindName(step.kind)};
        for (const RodChange &rod : step.rods)
            rods << QString("%1:%2>%3").arg(rod.rod).arg(rod.before).arg(rod.after);
        written << rods.join(' ');
    }
    return written.join(" · ");
}

} // namespace

class ArithmeticStepsTest : public QObject {
    Q_OBJECT
private slots:
    void stepsAsTaught_data();
    void stepsAsTaught();
    void everyStepEndsAtTheResult();
    void stepsAreSaidInTheTeachersWords_data();
    void stepsAreSaidInTheTeachersWords();
    void tasksThatDoNotFitHaveNoSteps();
    void aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved_data();
    void aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved();
};

void ArithmeticStepsTest::stepsAsTaught_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<PlaceOrder>("order");
    QTest::addColumn<QString>("steps");
    const auto plus = Operation::Plus, minus = Operation::Minus;
    const auto units = PlaceOrder::UnitsFirst, highest = PlaceOrder::HighestFirst;
    QTest::newRow("European 7 + 5") << akEuropean << qint64(7) << plus << qint64(5) << units
                                    << "fill 10:7>10 · bundle 10:10>0 9:0>1 · rest 10:0>2";
    QTest::newRow("soroban 7 + 5")
        << akSoroban << qint64(7) << plus << qint64(5) << units << "partner10 10:7>2 9:0>1";
    QTest::newRow("schoty 7 + 5") << akStschoty << qint64(7) << plus << qint64(5) << units
                                  << "fill 10:7>10 · bundle 10:10>0 9:0>1 · rest 10:0>2";
    QTest::newRow("European 64 - 28") << akEuropean << qint64(64) << minus << qint64(28) << units
                                      << "clear 10:4>0 · unbundle 9:6>5 10:0>10 · rest 10:10>6 · "
                                         "direct 9:5>3";
    QTest::newRow("European 64 - 28, highest first")
        << akEuropean << qint64(64) << minus << qint64(28) << highest
        << "direct 9:6>4 · clear 10:4>0 · unbundle 9:4>3 10:0>10 · rest 10:10>6";
    QTest::newRow("soroban 999 + 1") << akSoroban << qint64(999) << plus << qint64(1) << units
                                     << "partner10 10:9>0 9:9>0 8:9>0 7:0>1";
    QTest::newRow("European 999 + 1")
        << akEuropean << qint64(999) << plus << qint64(1) << units
        << "fill 10:9>10 · bundle 10:10>0 9:9>10 · bundle 9:10>0 8:9>10 · bundle 8:10>0 7:0>1";
    QTest::newRow("European 1000 - 1")
        << akEuropean << qint64(1000) << minus << qint64(1) << units
        << "unbundle 7:1>0 8:0>10 · unbundle 8:10>9 9:0>10 · unbundle 9:10>9 10:0>10 · "
           "rest 10:10>9";
    QTest::newRow("soroban 1000 - 1") << akSoroban << qint64(1000) << minus << qint64(1) << units
                                      << "partner10 10:0>9 9:0>9 8:0>9 7:1>0";
    QTest::newRow("soroban 4 + 1, partner of 5")
        << akSoroban << qint64(4) << plus << qint64(1) << units << "partner5 10:4>5";
    QTest::newRow("soroban 5 - 1, partner of 5")
        << akSoroban << qint64(5) << minus << qint64(1) << units << "partner5 10:5>4";
    QTest::newRow("soroban 47 + 28, highest first: 4 + 2 by the partner of 5")
        << akSoroban << qint64(47) << plus << qint64(28) << highest
        << "partner5 9:4>6 · partner10 10:7>5 9:6>7";
    QTest::newRow("schoty 1999 + 1, over the quarter wire")
        << akStschoty << qint64(1999) << plus << qint64(1) << units
        << "fill 10:9>10 · bundle 10:10>0 9:9>10 · bundle 9:10>0 8:9>10 · bundle 8:10>0 6:1>2";
    QTest::newRow("European 7 + 3, nothing left over")
        << akEuropean << qint64(7) << plus << qint64(3) << units
        << "fill 10:7>10 · bundle 10:10>0 9:0>1";
    QTest::newRow("European 40 - 5, nothing to clear")
        << akEuropean << qint64(40) << minus << qint64(5) << units
        << "unbundle 9:4>3 10:0>10 · rest 10:10>5";
    QTest::newRow("a 0 in the second number makes no step")
        << akEuropean << qint64(12) << plus << qint64(103) << units
        << "direct 10:2>5 · direct 8:0>1";
}

void ArithmeticStepsTest::stepsAsTaught()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, first);
    QFETCH(Operation, operation);
    QFETCH(qint64, second);
    QFETCH(PlaceOrder, order);
    QFETCH(QString, steps);
    QCOMPARE(StepsText(ArithmeticSteps(kind, first, second, operation, order)), steps);
}

// Each step starts where the one before left its rods, never holds more than
// a rod may (10 for a moment, 9 on the soroban), and the last leaves the
// result.
void ArithmeticStepsTest::everyStepEndsAtTheResult()
{
    for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
        for (const auto operation : {Operation::Plus, Operation::Minus})
            for (const auto order : {PlaceOrder::UnitsFirst, PlaceOrder::HighestFirst})
                for (const auto &[first, second] :
                     std::vector<std::pair<qint64, qint64>>{{0, 0},
                                                            {5, 5},
                                                            {99, 1},
                                                            {1000, 999},
                                                            {123456789, 98765432},
                                                            {500500, 99999}}) {
                    const qint64 a = operation == Operation::Plus ? first : first + second;
                    std::array<int, RodCount + 1> rods{};
                    for (qint64 rest = a, place = 0; rest > 0; rest /= 10, ++place)
                        rods[RodOfPlace(kind, int(place))] = int(rest % 10);
                    for (const ArithmeticStep &step :
                         ArithmeticSteps(kind, a, second, operation, order))
                        for (const RodChange &rod : step.rods) {
                            QCOMPARE(rods[rod.rod], rod.before);
                            QVERIFY(rod.after >= 0 && rod.after <= (kind == akSoroban ? 9 : 10));
                            rods[rod.rod] = rod.after;
                        }
                    qint64 result = operation == Operation::Plus ? a + second : a - second;
                    for (int place = 0; place < DigitsOn(kind); ++place, result /= 10)
                        QCOMPARE(rods[RodOfPlace(kind, place)], int(result % 10));
                }
}

void ArithmeticStepsTest::stepsAreSaidInTheTeachersWords_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("sentences");
    const auto plus = Operation::Plus, minus = Operation::Minus;
    QTest::newRow("European 7 + 5")
        << akEuropean << qint64(7) << plus << qint64(5)
        << "Zehnerübergang: fülle auf 10 – lege 3 Einer dazu. | Bündeln: 10 Einer sind 1 Zehner. "
           "| Lege die übrigen 2 Einer dazu.";
    QTest::newRow("European 64 - 28")
        << akEuropean << qint64(64) << minus << qint64(28)
        << "Zehnerübergang: nimm erst die 4 Einer weg, die da sind. | Entbündeln: 1 Zehner sind "
           "10 Einer. | Nimm die übrigen 4 Einer weg. | Nimm 2 Zehner weg.";
    QTest::newRow("soroban 7 + 5")
        << akSoroban << qint64(7) << plus << qint64(5)
        << "Zehnerübergang mit dem Partner zur 10: Lege 1 Zehner dazu und nimm 5 Einer weg.";
    QTest::newRow("soroban 1000 - 1")
        << akSoroban << qint64(1000) << minus << qint64(1)
        << "Zehnerübergang mit dem Partner zur 10: Nimm 1 Zehner weg und lege 9 Einer dazu.";
    QTest::newRow("soroban 4 + 1")
        << akSoroban << qint64(4) << plus << qint64(1)
        << "Partner zur 5: Lege die obere Perle (5) dazu und nimm 4 Einer weg.";
    QTest::newRow("soroban 6 - 3")
        << akSoroban << qint64(6) << minus << qint64(3)
        << "Partner zur 5: Nimm die obere Perle (5) weg und lege 2 Einer dazu.";
    QTest::newRow("a million bundled")
        << akEuropean << qint64(999999) << plus << qint64(1)
        << "Zehnerübergang: fülle auf 10 – lege 1 Einer dazu. | Bündeln: 10 Einer sind 1 Zehner. "
           "| Bündeln: 10 Zehner sind 1 Hunderter. | Bündeln: 10 Hunderter sind 1 Tausender. | "
           "Bündeln: 10 Tausender sind 1 Zehntausender. | Bündeln: 10 Zehntausender sind 1 "
           "Hunderttausender. | Bündeln: 10 Hunderttausender sind 1 Million.";
}

void ArithmeticStepsTest::stepsAreSaidInTheTeachersWords()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, first);
    QFETCH(Operation, operation);
    QFETCH(qint64, second);
    QFETCH(QString, sentences);
    QStringList said;
    for (const ArithmeticStep &step :
         ArithmeticSteps(kind, first, second, operation, PlaceOrder::UnitsFirst))
        said << QString::fromStdString(StepSentence(step, operation));
    QCOMPARE(said.join(" | "), sentences);
}

void ArithmeticStepsTest::tasksThatDoNotFitHaveNoSteps()
{
    QVERIFY(ArithmeticSteps(akEuropean, 5, 7, Operation::Minus, PlaceOrder::UnitsFirst).empty());
    QVERIFY(
        ArithmeticSteps(akStschoty, 999999999, 1, Operation::Plus, PlaceOrder::UnitsFirst).empty());
    QVERIFY(!ArithmeticSteps(akEuropean, 999999999, 1, Operation::Plus, PlaceOrder::UnitsFirst)
                 .empty());
    QVERIFY(!TaskFits(akEuropean, -1, 1, Operation::Plus));
}

void ArithmeticStepsTest::aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved_data()
{
    QTest::addColumn<QString>("now"); // worths of rods 1 to 10, the step being 10: 7>10
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("notYet");
    QTest::addColumn<QString>("outside");
    QTest::newRow("not begun") << "0 0 0 0 0 0 0 0 0 7" << false << "10"
                               << "";
    QTest::newRow("on the way, through 8") << "0 0 0 0 0 0 0 0 0 8" << false << "10"
                                           << "";
    QTest::newRow("done") << "0 0 0 0 0 0 0 0 0 10" << true << ""
                          << "";
    QTest::newRow("done, but the tens moved") << "0 0 0 0 0 0 0 0 1 10" << false << ""
                                              << "9";
    QTest::newRow("a rod far off moved") << "3 0 0 0 0 0 0 0 0 7" << false << "10"
                                         << "1";
}

void ArithmeticStepsTest::aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved()
{
    QFETCH(QString, now);
    QFETCH(bool, done);
    QFETCH(QString, notYet);
    QFETCH(QString, outside);
    const auto lay = [](const QString &worths) {
        Column.fill(0);
        Upper.fill(0);
        const QStringList values = worths.split(' ');
        for (int rod = 1; rod <= RodCount; ++rod)
            LayWorth(akEuropean, rod, values[rod - 1].toInt());
        return AbacusRods::now();
    };
    const AbacusRods atStart = lay("0 0 0 0 0 0 0 0 0 7");
    const ArithmeticStep fill =
        ArithmeticSteps(akEuropean, 7, 5, Operation::Plus, PlaceOrder::UnitsFirst).front();
    const StepCheck check = CheckStep(akEuropean, fill, atStart, lay(now));
    QCOMPARE(check.done, done);
    const auto picked = [](const RodFlags &flags) {
        QStringList rods;
        for (int rod = 1; rod <= RodCount; ++rod)
            if (flags[rod])
                rods << QString::number(rod);
        return rods.join(' ');
    };
    QCOMPARE(picked(check.notYet), notYet);
    QCOMPARE(picked(check.outside), outside);
}

QTEST_APPLESS_MAIN(ArithmeticStepsTest)
#include "tst_arithmetic_steps.moc"
