// The chains of Blitzrechnen: the levels, numbers of the digits asked whose
// running sum never goes below 0, minus about one time in three where it
// may, the list with running sums, the timeline counted from one start, and
// the numbers in German words as they are read aloud.

#include "flash_chain.h"

#include <QTest>

class FlashChainTest : public QObject {
    Q_OBJECT
private slots:
    void levelsAsClubsGradeThem();
    void chainsKeepTheirDigitsAndNeverGoBelowZero_data();
    void chainsKeepTheirDigitsAndNeverGoBelowZero();
    void minusComesAboutOneTimeInThree();
    void theListShowsEveryRunningSum();
    void theTimelineCountsFromOneStart_data();
    void theTimelineCountsFromOneStart();
    void numbersInGermanWords_data();
    void numbersInGermanWords();
    void theChainReadAloud();
};

// Each level is one of the table's rows, found again from its values; a
// choice by hand that matches none is no level.
void FlashChainTest::levelsAsClubsGradeThem()
{
    QCOMPARE(FlashLevels.front(), (FlashLevel{1, 3, 1500}));
    QCOMPARE(FlashLevels[6], (FlashLevel{2, 4, 1000}));
    QCOMPARE(FlashLevels.back(), (FlashLevel{3, 10, 1000}));
    for (std::size_t index = 0; index < FlashLevels.size(); ++index)
        QCOMPARE(FlashLevelOf(FlashLevels[index]), int(index) + 1);
    QCOMPARE(FlashLevelOf({3, 15, 300}), 0);
}

void FlashChainTest::chainsKeepTheirDigitsAndNeverGoBelowZero_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<bool>("minus");
    QTest::newRow("one digit, plus") << 1 << 10 << false;
    QTest::newRow("one digit, plus and minus") << 1 << 15 << true;
    QTest::newRow("three digits, plus and minus") << 3 << 15 << true;
    QTest::newRow("five digits, plus and minus") << 5 << 2 << true;
}

void FlashChainTest::chainsKeepTheirDigitsAndNeverGoBelowZero()
{
    QFETCH(int, digits);
    QFETCH(int, numbers);
    QFETCH(bool, minus);
    FlashChains chains(20261218);
    for (int round = 0; round < 2000; ++round) {
        const FlashChain chain = chains.next(
            digits, numbers, minus ? ChainOperations::PlusAndMinus : ChainOperations::Plus);
        QCOMPARE(int(chain.size()), numbers);
        QVERIFY(!chain.front().minus);
        std::int64_t sum = 0;
        for (const ChainNumber &number : chain) {
            QCOMPARE(int(std::to_string(number.value).size()), digits);
            QVERIFY(minus || !number.minus);
            sum += number.minus ? -number.value : number.value;
            QVERIFY2(sum >= 0, qPrintable(QString("round %1 went below 0").arg(round)));
        }
        QCOMPARE(ChainSum(chain), sum);
    }
}

// Of the numbers after the first of long chains of one digit, where the sum
// soon allows any, about a third are taken away.
void FlashChainTest::minusComesAboutOneTimeInThree()
{
    FlashChains chains(7);
    int taken = 0, after = 0;
    for (int round = 0; round < 1000; ++round) {
        const FlashChain chain = chains.next(1, 15, ChainOperations::PlusAndMinus);
        for (std::size_t index = 3; index < chain.size(); ++index) {
            taken += chain[index].minus;
            ++after;
        }
    }
    const double share = double(taken) / after;
    QVERIFY2(share > 0.28 && share < 0.34, qPrintable(QString::number(share)));
}

void FlashChainTest::theListShowsEveryRunningSum()
{
    const FlashChain chain{{47, false}, {38, false}, {12, true}, {105, false}};
    const std::vector<std::string> expected{"   47 \u2192 47", "+  38 \u2192 85",
                                            "\u2212  12 \u2192 73", "+ 105 \u2192 178"};
    QCOMPARE(ChainListing(chain), expected);
}

void FlashChainTest::theTimelineCountsFromOneStart_data()
{
    QTest::addColumn<int>("numbers");
    QTest::addColumn<int>("takt");
    QTest::addColumn<int>("gap");
    QTest::newRow("Stufe 1") << 3 << 1500 << 300;
    QTest::newRow("15 numbers at 0,3 s") << 15 << 300 << 60;
    QTest::newRow("a Takt whose fifth is under 50 ms") << 4 << 200 << 50;
}

// "Achtung …", a gap, then each number for one Takt with a gap between two,
// the question at the last one's end; every time a whole multiple of one
// step from the start, so that nothing adds up.
void FlashChainTest::theTimelineCountsFromOneStart()
{
    QFETCH(int, numbers);
    QFETCH(int, takt);
    QFETCH(int, gap);
    using Kind = FlashEvent::Kind;
    QCOMPARE(FlashGapMs(takt), gap);
    const std::vector<FlashEvent> events = FlashTimeline(numbers, takt);
    QCOMPARE(int(events.size()), 2 * numbers + 2);
    QCOMPARE(events[0], (FlashEvent{Kind::Attention, 0, 0}));
    QCOMPARE(events[1], (FlashEvent{Kind::Blank, 0, takt}));
    for (int index = 0; index < numbers; ++index) {
        const std::int64_t shown = std::int64_t(index + 1) * (takt + gap);
        QCOMPARE(events[2 + 2 * index], (FlashEvent{Kind::Number, index, shown}));
        const Kind after = index + 1 < numbers ? Kind::Blank : Kind::Question;
        QCOMPARE(events[3 + 2 * index], (FlashEvent{after, index, shown + takt}));
    }
    QCOMPARE(events.back().atMs, std::int64_t(numbers) * (takt + gap) + takt);
}

void FlashChainTest::numbersInGermanWords_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("words");
    const QList<QPair<qint64, const char *>> rows{
        {0, "null"},
        {1, "eins"},
        {7, "sieben"},
        {11, "elf"},
        {12, "zwölf"},
        {16, "sechzehn"},
        {17, "siebzehn"},
        {20, "zwanzig"},
        {21, "einundzwanzig"},
        {30, "dreißig"},
        {47, "siebenundvierzig"},
        {38, "achtunddreißig"},
        {99, "neunundneunzig"},
        {100, "einhundert"},
        {101, "einhunderteins"},
        {111, "einhundertelf"},
        {999, "neunhundertneunundneunzig"},
        {1000, "eintausend"},
        {1001, "eintausendeins"},
        {3102, "dreitausendeinhundertzwei"},
        {21000, "einundzwanzigtausend"},
        {99999, "neunundneunzigtausendneunhundertneunundneunzig"},
        {100000, "einhunderttausend"},
    };
    for (const auto &[number, words] : rows)
        QTest::addRow("%lld", number) << number << QString::fromUtf8(words);
}

void FlashChainTest::numbersInGermanWords()
{
    QFETCH(qint64, number);
    QFETCH(QString, words);
    QCOMPARE(QString::fromStdString(GermanNumberWords(number)), words);
}

void FlashChainTest::theChainReadAloud()
{
    const FlashChain chain{{47, false}, {38, false}, {12, true}};
    const std::vector<std::string> expected{"siebenundvierzig", "plus achtunddreißig",
                                            "minus zwölf"};
    QCOMPARE(ChainSpoken(chain), expected);
}

QTEST_APPLESS_MAIN(FlashChainTest)
#include "tst_flash_chain.moc"
