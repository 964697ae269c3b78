/*
 * Checks how typed text becomes a 64-bit integer. The two _data methods fill tables, and Qt Test
 * runs the test of the matching name once per row, which fetches its columns by name. Accepted
 * texts are compared by value; refused ones must raise UserError with the exact message. The last
 * test turns to NumberFromText and shows where it parts ways with StrToInt64.
 */
#include "number_text.h"
#include "user_error.h"

#include <QTest>

#include <limits>

class NumberTextTest : public QObject {
    Q_OBJECT
private slots:
    void validText_data();
    void validText();
    void invalidText_data();
    void invalidText();
    void emptyFieldIsZero();
};

void NumberTextTest::validText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("plain") << "1234567890" << qint64(1234567890);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    QTest::newRow("minus zero") << "-0" << qint64(0);
    QTest::newRow("plus sign") << "+42" << qint64(42);
    QTest::newRow("negative") << "-7" << qint64(-7);
    QTest::newRow("leading blanks") << "   42" << qint64(42);
    QTest::newRow("blanks before sign") << "  -42" << qint64(-42);
    QTest::newRow("largest") << "9223372036854775807" << max;
    // The magnitude is 2^63, one more than the largest qint64, so reading it as a positive number
    // first and negating it afterwards would overflow.
    QTest::newRow("smallest") << "-9223372036854775808" << min;
    QTest::newRow("many leading zeros") << "00000000000000000000000001" << qint64(1);
    QTest::newRow("dollar hex") << "$FF" << qint64(255);
    QTest::newRow("hex lower case") << "$ff" << qint64(255);
    QTest::newRow("0x hex") << "0x5" << qint64(5);
    QTest::newRow("0X hex") << "0XaB" << qint64(171);
    QTest::newRow("negated hex") << "-$FF" << qint64(-255);
    QTest::newRow("plus hex") << "+0x10" << qint64(16);
    QTest::newRow("eleven digits in hex") << "$FFFFFFFFF" << qint64(68719476735);
    // Hex digits give the 64-bit pattern, not a magnitude: sixteen F set every bit, which is -1 in
    // two's complement, whereas a decimal text above the largest value is refused.
    QTest::newRow("sixteen F is minus one") << "$FFFFFFFFFFFFFFFF" << qint64(-1);
    QTest::newRow("negated minus one") << "-$FFFFFFFFFFFFFFFF" << qint64(1);
    QTest::newRow("top bit pattern") << "$8000000000000000" << min;
    // Negating -2^63 would give 2^63, which qint64 can't hold, so the result wraps back to the
    // smallest value.
    QTest::newRow("negated top bit wraps") << "-$8000000000000000" << min;
    QTest::newRow("hex zeros beyond sixteen") << "$00000000000000000001" << qint64(1);
    QTest::newRow("largest hex") << "0x7FFFFFFFFFFFFFFF" << max;
}

void NumberTextTest::validText()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(StrToInt64(text.toStdString()), value);
}

void NumberTextTest::invalidText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("letter") << "x";
    QTest::newRow("zero then x") << "0x";
    QTest::newRow("digit after letter") << "x5";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("lone dollar") << "$";
    QTest::newRow("minus dollar") << "-$";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("trailing blank") << "42 ";
    QTest::newRow("tab in front") << "\t5";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("sign after dollar") << "$-5";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("hex digit in decimal") << "12a";
    QTest::newRow("bad hex digit") << "$FG";
    QTest::newRow("one above largest") << "9223372036854775808";
    QTest::newRow("one below smallest") << "-9223372036854775809";
    QTest::newRow("far too large") << "99999999999999999999999";
    // This is 2^64, which needs a 65th bit. The limit is on significant digits, since leading
    // zeros beyond sixteen are accepted.
    QTest::newRow("seventeen hex digits") << "$10000000000000000";
    QTest::newRow("umlaut") << "\u00e4";
    // A digit by Unicode's reckoning, yet refused, so a Unicode-aware digit test would not do in
    // the parser.
    QTest::newRow("arabic-indic digit") << "\u0665";
}

void NumberTextTest::invalidText()
{
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    try {
        StrToInt64(utf8);
        // Reached only when nothing was thrown; an exception of another type passes the handler
        // below and fails the test too.
        QFAIL("the text was accepted");
    } catch (const UserError &error) {
        QCOMPARE(QString::fromUtf8(error.what()), "'" + text + "' is not a valid integer value");
    }
}

void NumberTextTest::emptyFieldIsZero()
{
    QCOMPARE(NumberFromText(""), 0);
    QCOMPARE(NumberFromText("12"), 12);
    QVERIFY_THROWS_EXCEPTION(UserError, NumberFromText(" "));
    QVERIFY_THROWS_EXCEPTION(UserError, StrToInt64(""));
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
