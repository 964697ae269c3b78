// The practice window's wording: numbers grouped as German print groups
// them, counts in the singular or the plural, and the time a round took.

#include "practice_texts.h"

#include <QTest>

// These tests call plain functions that return text and need no window.
class PracticeTextsTest : public QObject {
    Q_OBJECT
private slots:
    void numbersAreGroupedFromFiveDigitsOn_data();
    void numbersAreGroupedFromFiveDigitsOn();
    void timesAreWrittenOut_data();
    void timesAreWrittenOut();
    void countsTakeTheirNumber();
};

void PracticeTextsTest::numbersAreGroupedFromFiveDigitsOn_data()
{
    QTest::addColumn<qint64>("number");
    // The underscore keeps the expected text readable, as the real separator can hardly be told
    // from a space in the source.
    QTest::addColumn<QString>("written"); // "_" for the narrow no-break space
    // The casts are needed because Qt Test checks each value's type against its column, and a
    // plain 7 would be an int.
    QTest::newRow("one digit") << qint64(7) << "7";
    QTest::newRow("four digits, ungrouped") << qint64(4711) << "4711";
    QTest::newRow("five digits") << qint64(12345) << "12_345";
    QTest::newRow("six digits") << qint64(100000) << "100_000";
    QTest::newRow("seven digits") << qint64(1000000) << "1_000_000";
    // Larger than a 32-bit int can hold, so this row also fails if the number is narrowed on the
    // way.
    QTest::newRow("ten digits") << qint64(2736028658) << "2_736_028_658";
}

void PracticeTextsTest::numbersAreGroupedFromFiveDigitsOn()
{
    QFETCH(qint64, number);
    QFETCH(QString, written);
    QCOMPARE(GroupedNumber(number), written.replace('_', QChar(0x202F)));
}

void PracticeTextsTest::timesAreWrittenOut_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("written");
    // Parts of a second are dropped, not rounded: 999 gives 0 and 1500 gives 1. Zero takes the
    // plural.
    QTest::newRow("under a second") << qint64(999) << "0 Sekunden";
    QTest::newRow("one second") << qint64(1500) << "1 Sekunde";
    QTest::newRow("seconds") << qint64(24000) << "24 Sekunden";
    // Seconds are left out when none remain after the full minutes; 125000 is 2 x 60 + 5 seconds
    // and names both.
    QTest::newRow("one minute") << qint64(60000) << "1 Minute";
    QTest::newRow("a minute and a second") << qint64(61000) << "1 Minute und 1 Sekunde";
    QTest::newRow("minutes and seconds") << qint64(125000) << "2 Minuten und 5 Sekunden";
}

void PracticeTextsTest::timesAreWrittenOut()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, written);
    QCOMPARE(Duration(milliseconds), written);
}

void PracticeTextsTest::countsTakeTheirNumber()
{
    QCOMPARE(Counted(1, "Zug", "Züge"), QString("1 Zug"));
    // The singular belongs to 1 alone, so 0 takes the second word just as 2 does.
    QCOMPARE(Counted(0, "Zug", "Züge"), QString("0 Züge"));
    QCOMPARE(Counted(2, "Ziffer", "Ziffern"), QString("2 Ziffern"));
}

QTEST_APPLESS_MAIN(PracticeTextsTest)
#include "tst_practice_texts.moc"
