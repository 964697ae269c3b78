/*
 * Checks how a number is laid as beads and how beads are read back as digits, for the European
 * abacus, the soroban and the schoty. The tests work on the globals Column and Upper: they fill
 * both, run SetNumber or DigitRow, and compare the outcome as text with a table row. Both globals
 * outlive a test, so each test sets them before anything else.
 */
#include "abacus.h"
#include "rods_text.h"

#include <QTest>

#include <limits>

// Lets a kind be a column of a test table, which keeps its cells as QVariant. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TAbacusKind)

namespace {
// Laid on both sets of rods before SetNumber runs, so that a rod still at 9 where the number has
// no 9 shows that the call left it alone.
const QString Untouched = "9 9 9 9 9 9 9 9 9 9";
}

class AbacusTest : public QObject {
    Q_OBJECT
private slots:
    void setNumber_data();
    void setNumber();
    void digitRow_data();
    void digitRow();
};

void AbacusTest::setNumber_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("labels");

    QTest::newRow("european 0") << akEuropean << qint64(0) << "0 0 0 0 0 0 0 0 0 0"
                                << "0 0 0 0 0 0 0 0 0 0"
                                << "0 0 0 0 0 0 0 0 0 0 0";
    // Digits from 5 up are split: 6 becomes 1 in Column and 1 in Upper, which counts five. The
    // labels put both together again, behind label 0.
    QTest::newRow("european 1234567890")
        << akEuropean << qint64(1234567890) << "1 2 3 4 5 1 2 3 4 0"
        << "0 0 0 0 0 1 1 1 1 0"
        << "0 1 2 3 4 5 6 7 8 9 0";
    QTest::newRow("european eleven digits drop the first")
        << akEuropean << qint64(12345678901) << "2 3 4 5 1 2 3 4 0 1"
        << "0 0 0 0 1 1 1 1 0 0"
        << "0 2 3 4 5 6 7 8 9 0 1";
    // Negative digits are not split: each rod takes the whole digit with its sign in Column, and
    // Upper stays 0.
    QTest::newRow("european -1234") << akEuropean << qint64(-1234) << "0 0 0 0 0 0 -1 -2 -3 -4"
                                    << "0 0 0 0 0 0 0 0 0 0"
                                    << "0 0 0 0 0 0 0 -1 -2 -3 -4";
    // This value has no positive counterpart in 64 bits, so its digits must come out right without
    // negating it first. The last ten of 9223372036854775808 are 6854775808.
    QTest::newRow("european smallest 64-bit")
        << akEuropean << std::numeric_limits<qint64>::min() << "-6 -8 -5 -4 -7 -7 -5 -8 0 -8"
        << "0 0 0 0 0 0 0 0 0 0"
        << "0 -6 -8 -5 -4 -7 -7 -5 -8 0 -8";
    // The soroban keeps the whole digit in Column, 6 to 9 included, and SetNumber leaves Upper as
    // it was.
    QTest::newRow("soroban 1234567890") << akSoroban << qint64(1234567890) << "1 2 3 4 5 6 7 8 9 0"
                                        << Untouched << "_ 1 2 3 4 5 6 7 8 9 0";
    QTest::newRow("soroban -7") << akSoroban << qint64(-7) << "0 0 0 0 0 0 0 0 0 -7" << Untouched
                                << "_ 0 0 0 0 0 0 0 0 0 -7";
    QTest::newRow("soroban eleven digits from hex")
        << akSoroban << qint64(68719476735) << "8 7 1 9 4 7 6 7 3 5" << Untouched
        << "_ 8 7 1 9 4 7 6 7 3 5";
    QTest::newRow("soroban largest 64-bit")
        << akSoroban << std::numeric_limits<qint64>::max() << "6 8 5 4 7 7 5 8 0 7" << Untouched
        << "_ 6 8 5 4 7 7 5 8 0 7";
    // Only nine rods take digits here, so the leading 1 is dropped. Rod 7 keeps the 9 it had
    // before and gets no label.
    QTest::newRow("stschoty 1234567890 skips rod 7")
        << akStschoty << qint64(1234567890) << "2 3 4 5 6 7 9 8 9 0"
        << "0 0 0 0 0 0 0 0 0 0"
        << "_ 2 3 4 5 6 7 _ 8 9 0";
    QTest::newRow("stschoty 0 keeps rod 7") << akStschoty << qint64(0) << "0 0 0 0 0 0 9 0 0 0"
                                            << "0 0 0 0 0 0 0 0 0 0"
                                            << "_ 0 0 0 0 0 0 _ 0 0 0";
    QTest::newRow("stschoty -12") << akStschoty << qint64(-12) << "0 0 0 0 0 0 9 0 -1 -2"
                                  << "0 0 0 0 0 0 0 0 0 0"
                                  << "_ 0 0 0 0 0 0 _ 0 -1 -2";
}

// Upper is checked after SetNumber; for the schoty the digit row then replaces
// it with its carries, which are all 0 for laid numbers.
void AbacusTest::setNumber()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(qint64, value);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(QString, labels);
    Column = RodsFromText(Untouched);
    Upper = RodsFromText(Untouched);

    SetNumber(kind, value);
    QCOMPARE(RodsText(Column), column);
    if (kind != akStschoty)
        QCOMPARE(RodsText(Upper), upper);
    // Has to follow the check of Upper above it, since this call may write to Upper.
    QCOMPARE(LabelsText(DigitRow(kind)), labels);
    if (kind == akStschoty)
        QCOMPARE(RodsText(Upper), upper);
}

void AbacusTest::digitRow_data()
{
    QTest::addColumn<TAbacusKind>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("labels");
    QTest::addColumn<QString>("upperAfter");

    // 5 in Column and 2 fives in Upper make 15: rod 1 shows 5 and the 1 goes to label 0.
    QTest::newRow("european fifteen on rod 1 overflows into label 0")
        << akEuropean << "5 0 0 0 0 0 0 0 0 0"
        << "2 0 0 0 0 0 0 0 0 0"
        << "1 5 0 0 0 0 0 0 0 0 0"
        << "2 0 0 0 0 0 0 0 0 0";
    // 2 fives make 10 on rod 10, which shows 0 and carries 1. Rod 9 then has 9 + 1 = 10, shows 0
    // too, and rod 8 shows 1.
    QTest::newRow("european ten on rod 10 carries left") << akEuropean << "0 0 0 0 0 0 0 0 9 0"
                                                         << "0 0 0 0 0 0 0 0 0 2"
                                                         << "0 0 0 0 0 0 0 0 1 0 0"
                                                         << "0 0 0 0 0 0 0 0 0 2";
    QTest::newRow("soroban shows odd values as they stand") << akSoroban << "12 -3 0 0 0 0 0 0 0 0"
                                                            << "7 7 7 7 7 7 7 7 7 7"
                                                            << "_ 12 -3 0 0 0 0 0 0 0 0"
                                                            << "7 7 7 7 7 7 7 7 7 7";
    QTest::newRow("stschoty ten beads on rod 10 carry to rod 9")
        << akStschoty << "0 0 0 0 0 0 0 0 0 10"
        << "5 5 5 5 5 5 5 5 5 5"
        << "_ 0 0 0 0 0 0 _ 0 1 0"
        << "0 0 0 0 0 0 0 0 1 0";
    // The 10 on rod 8 carries to rod 6, and the 3 beads on rod 7 count for nothing. Upper records
    // the carry at the rod that receives it.
    QTest::newRow("stschoty carry jumps over the quarter wire")
        << akStschoty << "0 0 0 0 0 0 3 10 0 0"
        << "0 0 0 0 0 0 0 0 0 0"
        << "_ 0 0 0 0 0 1 _ 0 0 0"
        << "0 0 0 0 0 1 0 0 0 0";
    QTest::newRow("stschoty carries ripple") << akStschoty << "0 0 0 0 0 9 0 9 9 10"
                                             << "0 0 0 0 0 0 0 0 0 0"
                                             << "_ 0 0 0 0 1 0 _ 0 0 0"
                                             << "0 0 0 0 1 1 0 1 1 0";
    QTest::newRow("stschoty carry out of rod 1 is dropped") << akStschoty << "10 0 0 0 0 0 0 0 0 0"
                                                            << "0 0 0 0 0 0 0 0 0 0"
                                                            << "_ 0 0 0 0 0 0 _ 0 0 0"
                                                            << "0 0 0 0 0 0 0 0 0 0";
}

void AbacusTest::digitRow()
{
    QFETCH(TAbacusKind, kind);
    QFETCH(QString, column);
    QFETCH(QString, upper);
    QFETCH(QString, labels);
    QFETCH(QString, upperAfter);
    Column = RodsFromText(column);
    Upper = RodsFromText(upper);

    QCOMPARE(LabelsText(DigitRow(kind)), labels);
    QCOMPARE(RodsText(Upper), upperAfter);
    // Reading the digits must not move beads: Column stays as laid, even with 10 on a rod.
    QCOMPARE(RodsText(Column), column);
}

QTEST_GUILESS_MAIN(AbacusTest)
#include "tst_abacus.moc"
