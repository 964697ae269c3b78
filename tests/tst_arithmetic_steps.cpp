// Adding and subtracting step by step on each kind, in both orders: the
// worked examples a teacher gives, the cascades of 999 + 1 and 1000 - 1 in
// the order the hands go, a partner of 5 on the soroban and the European
// abacus, and a carry over the schoty's quarter wire. Every task's steps,
// laid one after another, end at the result; every step's sentence names
// the place of every rod it changes.

#include "arithmetic_steps.h"

#include <QStringList>
#include <QTest>

// Lets QVariant hold these types, which addColumn and QFETCH need. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TAbacusKind)
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PlaceOrder)

namespace {

// The switch has no default, so a compiler can warn when a new kind lacks a name. A value outside
// the enumeration gives an empty string.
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
        // Rods are written in the order the step holds them, so the expected texts also fix the
        // order in which the hands go.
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
    void everySentenceNamesEveryRodsPlace();
    void tasksThatDoNotFitHaveNoSteps();
    void aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved_data();
    void aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved();
};

// Rod 10 holds the units and rod 9 the tens, counting down to the left. On the schoty rod 7 is the
// quarter wire, so the thousands are on rod 6.
void ArithmeticStepsTest::stepsAsTaught_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    // Columns check the exact type of what is streamed into them, hence qint64(7) in the rows and
    // not a plain 7, which is an int.
    QTest::addColumn<qint64>("first");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<PlaceOrder>("order");
    QTest::addColumn<QString>("steps");
    const auto plus = Operation::Plus, minus = Operation::Minus;
    const auto units = PlaceOrder::UnitsFirst, highest = PlaceOrder::HighestFirst;
    // 3 of the 5 fill the units to 10, the ten goes back for 1 on rod 9, and the 2 left over are
    // laid: 12.
    QTest::newRow("European 7 + 5") << akEuropean << qint64(7) << plus << qint64(5) << units
                                    << "fill 10:7>10 · bundle 10:10>0 9:0>1 · rest 10:0>2";
    // A soroban rod cannot hold 10, so there is no filling: 5 is 10 - 5, the units drop from 7 to
    // 2 and the tens gain 1, in one step.
    QTest::newRow("soroban 7 + 5")
        << akSoroban << qint64(7) << plus << qint64(5) << units << "partner10 10:7>2 9:0>1";
    QTest::newRow("schoty 7 + 5") << akStschoty << qint64(7) << plus << qint64(5) << units
                                  << "fill 10:7>10 · bundle 10:10>0 9:0>1 · rest 10:0>2";
    // Of the 8 units, 4 are there to be taken; a ten is unbundled and the other 4 come off its 10.
    // The tens, by then 5, lose 2: 36.
    QTest::newRow("European 64 - 28") << akEuropean << qint64(64) << minus << qint64(28) << units
                                      << "clear 10:4>0 · unbundle 9:6>5 10:0>10 · rest 10:10>6 · "
                                         "partner5 9:5>3";
    // The tens go first, 6 to 4, and lend one only afterwards, 4 to 3. The result is 36 again, but
    // the tens rod is touched twice.
    QTest::newRow("European 64 - 28, highest first")
        << akEuropean << qint64(64) << minus << qint64(28) << highest
        << "partner5 9:6>4 · clear 10:4>0 · unbundle 9:4>3 10:0>10 · rest 10:10>6";
    QTest::newRow("soroban 999 + 1") << akSoroban << qint64(999) << plus << qint64(1) << units
                                     << "partner10 10:9>0 9:9>0 8:9>0 7:0>1";
    // Where the soroban carries in one step, each rod here stands at 10 for a moment and is
    // bundled by a step of its own.
    QTest::newRow("European 999 + 1")
        << akEuropean << qint64(999) << plus << qint64(1) << units
        << "fill 10:9>10 · bundle 10:10>0 9:9>10 · bundle 9:10>0 8:9>10 · bundle 8:10>0 7:0>1";
    // The nearest rod with something to lend is the thousands, so unbundling starts there and
    // works down. The rods between go 0, 10, 9. With no units on the rod there is no clear step.
    QTest::newRow("European 1000 - 1")
        << akEuropean << qint64(1000) << minus << qint64(1) << units
        << "unbundle 7:1>0 8:0>10 · unbundle 8:10>9 9:0>10 · unbundle 9:10>9 10:0>10 · "
           "rest 10:10>9";
    QTest::newRow("soroban 1000 - 1") << akSoroban << qint64(1000) << minus << qint64(1) << units
                                      << "partner10 7:1>0 8:0>9 9:0>9 10:0>9";
    // The tens are empty, so the hundreds lend: 3 to 2, the tens fill to 9, and the units gain 3,
    // the partner of 7: 298.
    QTest::newRow("soroban 305 - 7, the borrow over an empty rod first")
        << akSoroban << qint64(305) << minus << qint64(7) << units
        << "partner10 8:3>2 9:0>9 10:5>8";
    // A carry runs the other way from a borrow: the units drop by 3 first, then the full tens
    // empty, then the hundreds take the 1: 102.
    QTest::newRow("soroban 95 + 7, the rod itself first")
        << akSoroban << qint64(95) << plus << qint64(7) << units << "partner10 10:5>2 9:9>0 8:0>1";
    // Only two of the five lower beads are left, so 4 is made as 5 - 1.
    QTest::newRow("European 3 + 4, partner of 5")
        << akEuropean << qint64(3) << plus << qint64(4) << units << "partner5 10:3>7";
    // The European rod has five lower beads and can show 5 without the upper one; the soroban has
    // four, so its 4 + 1 below needs the exchange.
    QTest::newRow("European 2 + 3, five lower beads")
        << akEuropean << qint64(2) << plus << qint64(3) << units << "direct 10:2>5";
    QTest::newRow("soroban 4 + 1, partner of 5")
        << akSoroban << qint64(4) << plus << qint64(1) << units << "partner5 10:4>5";
    QTest::newRow("soroban 5 - 1, partner of 5")
        << akSoroban << qint64(5) << minus << qint64(1) << units << "partner5 10:5>4";
    // Highest first, the tens change twice: 4 to 6 for their own digit, then 6 to 7 for the carry
    // out of 7 + 8. Result 75.
    QTest::newRow("soroban 47 + 28, highest first: 4 + 2 by the partner of 5")
        << akSoroban << qint64(47) << plus << qint64(28) << highest
        << "partner5 9:4>6 · partner10 10:7>5 9:6>7";
    // The carry out of rod 8 lands on rod 6; rod 7 must not appear in a step.
    QTest::newRow("schoty 1999 + 1, over the quarter wire")
        << akStschoty << qint64(1999) << plus << qint64(1) << units
        << "fill 10:9>10 · bundle 10:10>0 9:9>10 · bundle 9:10>0 8:9>10 · bundle 8:10>0 6:1>2";
    // The 3 is used up by filling to 10, so no rest step follows. One that changes nothing would
    // be an empty instruction.
    QTest::newRow("European 7 + 3, nothing left over")
        << akEuropean << qint64(7) << plus << qint64(3) << units
        << "fill 10:7>10 · bundle 10:10>0 9:0>1";
    QTest::newRow("European 40 - 5, nothing to clear")
        << akEuropean << qint64(40) << minus << qint64(5) << units
        << "unbundle 9:4>3 10:0>10 · rest 10:10>5";
    // The tens digit of 103 is 0, so rod 9 is left out and the steps go from rod 10 straight to
    // rod 8: 115.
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
    // A failed check inside these loops ends the whole function, so only the first wrong task
    // shows in the log.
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
                    // For minus the pair is turned round: {99, 1} becomes 100 - 1. The result is
                    // then first, never below 0. The largest number, 222222221, still has the nine
                    // digits the schoty can show.
                    const qint64 a = operation == Operation::Plus ? first : first + second;
                    // Rods count from 1, so index 0 stays unused.
                    std::array<int, RodCount + 1> rods{};
                    // Lays the starting number digit by digit. RodOfPlace picks the rod, which
                    // keeps the schoty's quarter wire free.
                    for (qint64 rest = a, place = 0; rest > 0; rest /= 10, ++place)
                        rods[RodOfPlace(kind, int(place))] = int(rest % 10);
                    for (const ArithmeticStep &step :
                         ArithmeticSteps(kind, a, second, operation, order))
                        for (const RodChange &rod : step.rods) {
                            // Chains the steps: before has to be what the earlier steps left, not
                            // what the rod held at the start of the task.
                            QCOMPARE(rods[rod.rod], rod.before);
                            QVERIFY(rod.after >= 0 && rod.after <= (kind == akSoroban ? 9 : 10));
                            rods[rod.rod] = rod.after;
                        }
                    qint64 result = operation == Operation::Plus ? a + second : a - second;
                    // Goes over each place the kind has, not just the digits of the result, so a
                    // bead left on a higher rod is found too. A rod still at 10 fails as well,
                    // since a digit is at most 9.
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
    // The parameters turn plain numbers into qint64 and the UTF-8 text into QString, the exact
    // types of the columns.
    const auto row = [](const char *name, TAbacusKind kind, qint64 first, Operation operation,
                        qint64 second, const char *sentences) {
        QTest::newRow(name) << kind << first << operation << second << QString(sentences);
    };
    row("European 7 + 5", akEuropean, 7, plus, 5,
        "Zehnerübergang: fülle die Einer auf 10 auf – lege 3 dazu. | Bündeln: schiebe die 10 "
        "Einer zurück und lege dafür 1 Zehner dazu. | Lege die übrigen 2 Einer dazu.");
    // Rod 10 goes from 10 to 6 as -5 + 1. The five tens left of 6 are the upper bead, so taking 2
    // of them is -5 + 3.
    row("European 64 - 28: a five's exchange on each rod", akEuropean, 64, minus, 28,
        "Zehnerübergang: nimm erst die 4 Einer weg, die da sind. | Entbündeln: nimm 1 Zehner "
        "weg und lege dafür 10 Einer dazu. | Nimm die übrigen 4 Einer weg: nimm eine obere Perle "
        "weg und lege 1 untere Perle dazu. | Partner zur 5: nimm eine obere Perle (5) weg und "
        "lege 3 Zehner dazu.");
    // With exactly one left over the wording turns singular, "den übrigen Einer", and the number
    // is dropped.
    row("European 9 + 2: one left over", akEuropean, 9, plus, 2,
        "Zehnerübergang: fülle die Einer auf 10 auf – lege 1 dazu. | Bündeln: schiebe die 10 "
        "Einer zurück und lege dafür 1 Zehner dazu. | Lege den übrigen Einer dazu.");
    // Both singular forms in one task: 1 is there to be taken, and 1 is left to take after the
    // unbundling, 10 to 9 as -5 + 4.
    row("European 11 - 2: the one there, the one left over", akEuropean, 11, minus, 2,
        "Zehnerübergang: nimm erst den Einer weg, der da ist. | Entbündeln: nimm 1 Zehner weg "
        "und lege dafür 10 Einer dazu. | Nimm den übrigen Einer weg: nimm eine obere Perle weg "
        "und lege 4 untere Perlen dazu.");
    // With no clear step to carry it, the crossing's name moves to the first unbundling.
    row("European 20 - 1: nothing taken first", akEuropean, 20, minus, 1,
        "Zehnerübergang – entbündeln: nimm 1 Zehner weg und lege dafür 10 Einer dazu. | Nimm 1 "
        "Einer weg: nimm eine obere Perle weg und lege 4 untere Perlen dazu.");
    // The units borrow through the empty tens, so the hundreds are opened first and only that step
    // names the crossing. The bead exchange stands in brackets there because the sentence goes on
    // after it. The rods end at 3, 7 and 7: 377.
    row("European 500 - 123: the hundreds unbundled first", akEuropean, 500, minus, 123,
        "Zehnerübergang – entbündeln: nimm 1 Hunderter weg und lege dafür 10 Zehner dazu. | "
        "Entbündeln: nimm 1 Zehner weg (nimm eine obere Perle weg und lege 4 untere Perlen dazu) "
        "und lege dafür 10 Einer dazu. | Nimm 3 Einer weg: nimm eine obere Perle weg und lege 2 "
        "untere Perlen dazu. | Nimm 2 Zehner weg. | Nimm 1 Hunderter weg.");
    // The name comes from the place the carry goes to: tens that overflow make a
    // "Hunderterübergang". 4 + 7 is filled with 6, and 1 is left over.
    row("European 40 + 70: a crossing named after its place", akEuropean, 40, plus, 70,
        "Hunderterübergang: fülle die Zehner auf 10 auf – lege 6 dazu. | Bündeln: schiebe die 10 "
        "Zehner zurück und lege dafür 1 Hunderter dazu. | Lege den übrigen Zehner dazu.");
    // 3 is 5 - 2. Laying the upper bead first would take the rod from 5 to 10 on the way; taking
    // the 2 first leads through 3 to 8.
    row("European 5 + 3: the lower beads first, not through 10", akEuropean, 5, plus, 3,
        "Partner zur 5: nimm 2 Einer weg und lege eine obere Perle (5) dazu.");
    // The opposite order of the row above: 3 + 5 is 8, still below 10, and then 1 goes.
    row("European 3 + 4: the upper bead first", akEuropean, 3, plus, 4,
        "Partner zur 5: lege eine obere Perle (5) dazu und nimm 1 Einer weg.");
    row("soroban 7 + 5", akSoroban, 7, plus, 5,
        "Zehnerübergang mit dem Partner zur 10: nimm 5 Einer weg und lege 1 Zehner dazu.");
    row("soroban 999 + 1: the carry over every rod", akSoroban, 999, plus, 1,
        "Zehnerübergang mit dem Partner zur 10: nimm 9 Einer weg, nimm 9 Zehner weg, nimm 9 "
        "Hunderter weg und lege 1 Tausender dazu.");
    // The sentence follows the order of the rods in the step: -1000 + 900 + 90 + 9 is -1.
    row("soroban 1000 - 1: the borrow from the farthest rod", akSoroban, 1000, minus, 1,
        "Zehnerübergang mit dem Partner zur 10: nimm 1 Tausender weg, lege 9 Hunderter dazu, "
        "lege 9 Zehner dazu und lege 9 Einer dazu.");
    row("soroban 305 - 7", akSoroban, 305, minus, 7,
        "Zehnerübergang mit dem Partner zur 10: nimm 1 Hunderter weg, lege 9 Zehner dazu und lege "
        "3 Einer dazu.");
    // The partner of 7 is 3, and taking 3 from the 5 on the rod needs an exchange of its own, -5 +
    // 2, given in brackets. Together: -3 - 90 + 100 is 7.
    row("soroban 95 + 7: a partner of 5 in a partner of 10", akSoroban, 95, plus, 7,
        "Zehnerübergang mit dem Partner zur 10: nimm 3 Einer weg (nimm die obere Perle weg und "
        "lege 2 untere Perlen dazu), nimm 9 Zehner weg und lege 1 Hunderter dazu.");
    row("soroban 6 + 7", akSoroban, 6, plus, 7,
        "Zehnerübergang mit dem Partner zur 10: nimm 3 Einer weg (nimm die obere Perle weg und "
        "lege 2 untere Perlen dazu) und lege 1 Zehner dazu.");
    // 8 is 10 - 2. The units have 3, and laying 2 more makes 5, shown by the upper bead alone: +5
    // - 3.
    row("soroban 13 - 8", akSoroban, 13, minus, 8,
        "Zehnerübergang mit dem Partner zur 10: nimm 1 Zehner weg und lege 2 Einer dazu (lege die "
        "obere Perle dazu und nimm 3 untere Perlen weg).");
    row("soroban 4 + 1", akSoroban, 4, plus, 1,
        "Partner zur 5: lege die obere Perle (5) dazu und nimm 4 Einer weg.");
    row("soroban 6 - 3", akSoroban, 6, minus, 3,
        "Partner zur 5: nimm die obere Perle (5) weg und lege 2 Einer dazu.");
    // The last sentence names no exchange of beads, unlike the European 20 - 1, which also goes
    // from 10 to 9.
    row("schoty 1000 - 1", akStschoty, 1000, minus, 1,
        "Zehnerübergang – entbündeln: nimm 1 Tausender weg und lege dafür 10 Hunderter dazu. | "
        "Entbündeln: nimm 1 Hunderter weg und lege dafür 10 Zehner dazu. | Entbündeln: nimm 1 "
        "Zehner weg und lege dafür 10 Einer dazu. | Nimm 1 Einer weg.");
    // The sentences are built round "bei den", so that the plural name serves for a count of 1 as
    // well.
    row("the ten and hundred millions, which have no singular", akEuropean, 90000000, plus,
        20000000,
        "Hundertmillionenübergang: fülle die Zehnmillionen auf 10 auf – lege 1 dazu. | Bündeln: "
        "schiebe bei den Zehnmillionen alle 10 zurück und lege dafür bei den Hundertmillionen 1 "
        "dazu. | Lege bei den Zehnmillionen die übrige 1 dazu.");
    // One carry through six places, so each place name from units to millions is said. "Million"
    // is the one name here whose singular differs from its plural.
    row("a million bundled", akStschoty, 999999, plus, 1,
        "Zehnerübergang: fülle die Einer auf 10 auf – lege 1 dazu. | Bündeln: schiebe die 10 Einer "
        "zurück und lege dafür 1 Zehner dazu. | Bündeln: schiebe die 10 Zehner zurück und lege "
        "dafür 1 Hunderter dazu. | Bündeln: schiebe die 10 Hunderter zurück und lege dafür 1 "
        "Tausender dazu. | Bündeln: schiebe die 10 Tausender zurück und lege dafür 1 "
        "Zehntausender dazu. | Bündeln: schiebe die 10 Zehntausender zurück und lege dafür 1 "
        "Hunderttausender dazu. | Bündeln: schiebe die 10 Hunderttausender zurück und lege dafür "
        "1 Million dazu.");
}

void ArithmeticStepsTest::stepsAreSaidInTheTeachersWords()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, first);
    QFETCH(Operation, operation);
    QFETCH(qint64, second);
    QFETCH(QString, sentences);
    QStringList said;
    // Only units first: the order changes which steps there are, while each sentence is made from
    // one step and the operation.
    for (const ArithmeticStep &step :
         ArithmeticSteps(kind, first, second, operation, PlaceOrder::UnitsFirst))
        said << QString::fromStdString(StepSentence(step, operation));
    QCOMPARE(said.join(" | "), sentences);
}

// Every task a teacher may type with numbers of up to three digits, on each
// kind, in both orders: a step's sentence, past its crossing's name, names
// the place of each rod the step changes, as a word of its own ("Tausender"
// is not found in "Zehntausender").
void ArithmeticStepsTest::everySentenceNamesEveryRodsPlace()
{
#ifdef ABAKUS_SANITIZED_BUILD
    // 3 kinds, 2 operations, 2 orders and 1000 times 999 pairs make 11,988,000 calls.
    QSKIP("twelve million sums: the release build checks them");
#endif
    // Looks for the place as a whole word: at the start or after a blank, and before the end or
    // one of the four characters listed. After a hit inside a longer word the search goes on one
    // character later.
    const auto names = [](const std::string &said, const std::string &place) {
        for (auto at = said.find(place); at != std::string::npos; at = said.find(place, at + 1)) {
            const std::size_t end = at + place.size();
            if ((at == 0 || said[at - 1] == ' ') &&
                (end == said.size() || std::string(" ,.)").find(said[end]) != std::string::npos))
                return true;
        }
        return false;
    };
    for (const TAbacusKind kind : {akEuropean, akSoroban, akStschoty})
        for (const auto operation : {Operation::Plus, Operation::Minus})
            for (const auto order : {PlaceOrder::UnitsFirst, PlaceOrder::HighestFirst})
                for (qint64 first = 0; first <= 999; ++first)
                    for (qint64 second = 1; second <= 999; ++second)
                        for (const ArithmeticStep &step :
                             ArithmeticSteps(kind, first, second, operation, order)) {
                            const std::string said = StepSentence(step, operation);
                            // The text before a colon is cut off only if it names a crossing. In
                            // "Nimm 3 Einer weg: nimm eine obere Perle weg" the place stands
                            // before the colon, and cutting there would lose it.
                            const std::size_t label = said.find(": ");
                            const bool crossing =
                                label != std::string::npos &&
                                said.substr(0, label).find("übergang") != std::string::npos;
                            const std::string told = crossing ? said.substr(label + 2) : said;
                            for (const RodChange &rod : step.rods) {
                                // Turns a rod back into its place by trying the places from the
                                // units up. The search relies on each changed rod belonging to
                                // some place of the kind.
                                int place = 0;
                                while (RodOfPlace(kind, place) != rod.rod)
                                    ++place;
                                if (!names(told, PlaceName(place)))
                                    QFAIL(qPrintable(
                                        QString("%1 %2 %3: \"%4\" names no %5")
                                            .arg(first)
                                            .arg(operation == Operation::Plus ? '+' : '-')
                                            .arg(second)
                                            .arg(QString::fromStdString(said))
                                            .arg(QString::fromStdString(PlaceName(place)))));
                            }
                        }
}

void ArithmeticStepsTest::tasksThatDoNotFitHaveNoSteps()
{
    QVERIFY(ArithmeticSteps(akEuropean, 5, 7, Operation::Minus, PlaceOrder::UnitsFirst).empty());
    // The sum, 1000000000, has ten digits: one too many for the schoty, but the European abacus
    // below takes it. The limit belongs to the kind, not to the numbers.
    QVERIFY(
        ArithmeticSteps(akStschoty, 999999999, 1, Operation::Plus, PlaceOrder::UnitsFirst).empty());
    QVERIFY(!ArithmeticSteps(akEuropean, 999999999, 1, Operation::Plus, PlaceOrder::UnitsFirst)
                 .empty());
    QVERIFY(!TaskFits(akEuropean, -1, 1, Operation::Plus));
}

// notYet lists rods of the step that are not at their goal; outside lists rods the step does not
// use that differ from the start. A step is done only when both are empty.
void ArithmeticStepsTest::aStepIsDoneWhenItsRodsAreThereAndNoOtherMoved_data()
{
    QTest::addColumn<QString>("now"); // worths of rods 1 to 10, the step being 10: 7>10
    QTest::addColumn<bool>("done");
    QTest::addColumn<QString>("notYet");
    QTest::addColumn<QString>("outside");
    QTest::newRow("not begun") << "0 0 0 0 0 0 0 0 0 7" << false << "10"
                               << "";
    // 8 is neither the start nor the goal, but rod 10 belongs to the step, so this counts as
    // unfinished and not as a wrong move.
    QTest::newRow("on the way, through 8") << "0 0 0 0 0 0 0 0 0 8" << false << "10"
                                           << "";
    QTest::newRow("done") << "0 0 0 0 0 0 0 0 0 10" << true << ""
                          << "";
    // Rod 10 has reached its goal, so notYet is empty, yet the bead on rod 9 keeps the step from
    // being done.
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
    // Works on the global rods: clears Column and Upper so that nothing of an earlier layout
    // stays, lays the ten worths, and returns the rods as they then stand.
    const auto lay = [](const QString &worths) {
        Column.fill(0);
        Upper.fill(0);
        const QStringList values = worths.split(' ');
        for (int rod = 1; rod <= RodCount; ++rod)
            LayWorth(akEuropean, rod, values[rod - 1].toInt());
        return AbacusRods::now();
    };
    // Has to be taken before lay(now) below overwrites the global rods with the state under test.
    const RodWorths atStart = WorthsOf(akEuropean, lay("0 0 0 0 0 0 0 0 0 7"));
    // The first step of 7 + 5 is the fill from 7 to 10 that the data rows are written for.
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

// No window, timer or event loop is used, so no application object is created.
QTEST_APPLESS_MAIN(ArithmeticStepsTest)
#include "tst_arithmetic_steps.moc"
