// Tasks of adding and subtracting: at random, as the settings ask, on every
// kind and count of digits; and as a teacher types them, right and wrong.

#include "arithmetic_tasks.h"
#include "user_error.h"

#include <QTest>

// QVariant must know these types before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(TAbacusKind)
Q_DECLARE_METATYPE(Operations)
Q_DECLARE_METATYPE(TenCrossing)

class ArithmeticTasksTest : public QObject {
    Q_OBJECT
private slots:
    void randomTasksAreAsAsked_data();
    void randomTasksAreAsAsked();
    void noTaskWhereTheSettingsAllowNone();
    void teachersTasks_data();
    void teachersTasks();
};

void ArithmeticTasksTest::randomTasksAreAsAsked_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<Operations>("operations");
    QTest::addColumn<TenCrossing>("crossing");
    QTest::addColumn<int>("digits");
    QTest::newRow("plus, mixed, 1 digit")
        << akEuropean << Operations::Plus << TenCrossing::Mixed << 1;
    QTest::newRow("plus without, 3 digits")
        << akEuropean << Operations::Plus << TenCrossing::Without << 3;
    QTest::newRow("plus with, 1 digit") << akSoroban << Operations::Plus << TenCrossing::With << 1;
    QTest::newRow("minus without, 2 digits")
        << akSoroban << Operations::Minus << TenCrossing::Without << 2;
    QTest::newRow("minus with, 2 digits")
        << akStschoty << Operations::Minus << TenCrossing::With << 2;
    // A one-digit difference that is not negative never borrows, so with a crossing demanded only
    // sums can come.
    QTest::newRow("both with, 1 digit: sums only")
        << akEuropean << Operations::Both << TenCrossing::With << 1;
    QTest::newRow("both, mixed, 10 digits")
        << akEuropean << Operations::Both << TenCrossing::Mixed << 10;
    QTest::newRow("plus without, 10 digits")
        << akSoroban << Operations::Plus << TenCrossing::Without << 10;
    // Nine digits is as far as the schoty goes, so the sum has to stay within nine as well,
    // although each task must carry.
    QTest::newRow("plus with, schoty's 9 digits")
        << akStschoty << Operations::Plus << TenCrossing::With << 9;
}

void ArithmeticTasksTest::randomTasksAreAsAsked()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(Operations, operations);
    QFETCH(TenCrossing, crossing);
    QFETCH(int, digits);
    // A fixed seed gives the same 200 tasks on each run, so a failure can be repeated.
    ArithmeticTasks tasks(20261215);
    bool plus = false, minus = false;
    for (int round = 0; round < 200; ++round) {
        const auto task = tasks.next(kind, operations, crossing, digits);
        // Has to come before the first use of the task: next() may return nothing.
        QVERIFY(task);
        // The first number has exactly the digits asked for; the second may be shorter but is
        // never 0.
        QCOMPARE(QString::number(task->first).size(), digits);
        QVERIFY(task->second > 0 && QString::number(task->second).size() <= digits);
        QVERIFY(TaskFits(kind, task->first, task->second, task->operation));
        // Mixed promises neither kind of task, so there is nothing to check for it.
        if (crossing != TenCrossing::Mixed)
            QCOMPARE(TaskCrossesTen(kind, *task), crossing == TenCrossing::With);
        (task->operation == Operation::Plus ? plus : minus) = true;
    }
    // Checks both ways: an operation asked for has to turn up at least once in the 200 rounds, and
    // one not asked for must not.
    QCOMPARE(plus, operations != Operations::Minus);
    // With Both, differences are expected too, except for one digit with a crossing, where none
    // exists.
    QCOMPARE(minus,
             operations == Operations::Minus || (operations == Operations::Both &&
                                                 !(crossing == TenCrossing::With && digits == 1)));
}

void ArithmeticTasksTest::noTaskWhereTheSettingsAllowNone()
{
    // With one digit, a first number at least as large as the second always has enough units. Two
    // digits make a borrow possible, as in 64 - 28.
    QVERIFY(!TasksPossible(Operations::Minus, TenCrossing::With, 1));
    ArithmeticTasks tasks(1);
    // next() gives up with an empty result here and does not search for ever.
    QVERIFY(!tasks.next(akEuropean, Operations::Minus, TenCrossing::With, 1));
    QVERIFY(TasksPossible(Operations::Minus, TenCrossing::With, 2));
}

void ArithmeticTasksTest::teachersTasks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TAbacusKind>("kind");
    // Holding either the task or the message lets one comparison serve right and wrong input
    // alike.
    QTest::addColumn<QString>("task"); // "first op second", or the message
    QTest::newRow("with blanks") << "347 + 85" << akEuropean << "347 + 85";
    QTest::newRow("without blanks") << "347+85" << akEuropean << "347 + 85";
    QTest::newRow("hyphen for minus") << "64 - 28" << akEuropean << "64 - 28";
    QTest::newRow("minus sign") << "64 \u2212 28" << akEuropean << "64 - 28";
    QTest::newRow("blanks around") << "  7 +5 " << akSoroban << "7 + 5";
    QTest::newRow("en dash for minus") << "64 \u2013 28" << akEuropean << "64 - 28";
    QTest::newRow("thousands with a point") << "1.000 + 5" << akEuropean << "1000 + 5";
    QTest::newRow("thousands with a blank") << "1 000 + 5" << akEuropean << "1000 + 5";
    QTest::newRow("thousands with no-break spaces")
        << "1\u00A0000\u202F000 - 1.234" << akEuropean << "1000000 - 1234";
    QTest::newRow("a paste's line end") << "7 + 5\r\n" << akEuropean << "7 + 5";
    // A group needs three digits: 1.000 is a thousand, while 1.00 is refused and not read as 1 or
    // 100.
    QTest::newRow("two digits after a point are no group")
        << "1.00 + 5" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    // The first number is grouped correctly; "1 2" is what makes the task invalid, as the blank
    // must not join the digits to 12.
    QTest::newRow("two numbers a blank apart")
        << "12 345 678 + 1 2" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    QTest::newRow("no sign")
        << "64 28" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    QTest::newRow("times")
        << "6 * 7" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    QTest::newRow("three numbers")
        << "1 + 2 + 3" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    QTest::newRow("empty")
        << "" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
    // The numbers are well formed, so the message is about the result, 28 - 64 being -36, and not
    // about the spelling.
    QTest::newRow("negative result") << "28 - 64" << akEuropean
                                     << "Das Ergebnis wäre kleiner als 0. Die erste Zahl muss "
                                        "mindestens so groß sein wie die zweite.";
    QTest::newRow("sum too long for the schoty")
        << "999999999 + 1" << akStschoty
        << "Das passt nicht auf den Abakus: Zahlen und Ergebnis dürfen höchstens 9 Stellen haben.";
    QTest::newRow("the same sum on the abacus") << "999999999 + 1" << akEuropean << "999999999 + 1";
    // Larger than a signed 64-bit integer can hold; it has to end in the usual message and not in
    // a wrapped number.
    QTest::newRow("a number of twenty digits")
        << "12345678901234567890 + 1" << akEuropean
        << "Das ist keine Aufgabe. Schreibe zum Beispiel „347 + 85“ oder „64 - 28“.";
}

void ArithmeticTasksTest::teachersTasks()
{
    QFETCH(QString, typed);
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, task);
    QString got;
    // ParseTask throws for wrong input. Its message goes into got, so input wrongly accepted or
    // refused shows up as a plain difference of texts.
    try {
        const ArithmeticTask parsed = ParseTask(typed.toStdString(), kind);
        // Written with a hyphen whatever sign was typed, so the rows with a minus sign or an en
        // dash expect "64 - 28" too.
        got = QString("%1 %2 %3")
                  .arg(parsed.first)
                  .arg(parsed.operation == Operation::Plus ? "+" : "-")
                  .arg(parsed.second);
    } catch (const UserError &error) {
        got = QString::fromStdString(error.message());
    }
    QCOMPARE(got, task);
}

QTEST_APPLESS_MAIN(ArithmeticTasksTest)
#include "tst_arithmetic_tasks.moc"
