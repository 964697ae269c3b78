// Texts no one should enter, pasted and typed into the number field: each
// gives a number or the one error report, and an invalid text leaves the
// beads as they were.

#include "scene_fixture.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// Runs tables of odd texts through the window's number field, once as a single paste and once key
// by key. Both routes start from a typed 7 that is then selected, so the text replaces it, and a
// shown 7 afterwards means the beads were left alone. Both end in check(), which reads the current
// row's expectations by column name and compares the field, the digit row, the last report and the
// picture.
class HostileInputTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pastedText_data();
    void pastedText();
    void typedText_data();
    void typedText();

private:
    static void addColumns();
    void check(Window &window);
    SceneFixture scene;
    ReportRecorder recorder;
    // Refers to the recorder's own list, so it has to stay declared after recorder: members are
    // initialised in order of declaration.
    QList<Report> &reports = recorder.reports;
};

namespace {

// The number the digit row shows, read rod by rod.
qint64 ShownNumber()
{
    const DigitLabels row = DigitRow(Kind);
    qint64 number = 0;
    // Rods without a label are skipped, so a row with none reads as 0. The sign comes from the
    // labels themselves: -1 and 0 give -1 * 10 + 0 = -10.
    for (const auto &label : row.label)
        if (label)
            number = number * 10 + *label;
    return number;
}

// Key by key, each key bringing its character as the keyboard layout gives
// it, whatever script it is from.
void TypeEveryCharacter(QWidget *widget, const QString &text)
{
    // The key code is unknown on purpose, so the field has only the character to go by.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), {});
}

QString Message(const QString &text)
{
    return "'" + text + "' is not a valid integer value.";
}

const QString Arabic123 = QString::fromUtf8("\u0661\u0662\u0663");
const QString FullWidth12 = QString::fromUtf8("\uff11\uff12");
const QString EscapeNineDelete = QChar(0x1b) + QString("9") + QChar(0x7f);

} // namespace

void HostileInputTest::init()
{
    // Runs before each data row, so that a report left from the row before cannot satisfy or fail
    // this one.
    reports.clear();
    recorder.install();
}

// The field holds 7 when the text comes. An empty report means none.
void HostileInputTest::addColumns()
{
    // QFETCH finds these by name and exact type, and the rows fill them in this order. That is why
    // bare numbers in the typed rows are wrapped in qint64.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<QString>("report");
}

void HostileInputTest::check(Window &window)
{
    QFETCH(QString, fieldText);
    QFETCH(qint64, shown);
    QFETCH(QString, report);
    QCOMPARE(window.field()->text(), fieldText);
    // Only the last report is compared, since typing can raise one for a passing state of the
    // text.
    QCOMPARE(ShownNumber(), shown);
    if (report.isEmpty())
        QVERIFY(reports.isEmpty());
    else
        QCOMPARE(reports.last().text, report);
    QCOMPARE(window.shown(), window.expectedScene(scene));
}

void HostileInputTest::pastedText_data()
{
    addColumns();
    const struct {
        const char *name;
        QString input, fieldText;
        bool valid;
        qint64 shown;
    } rows[] = {
        {"over-long digits are cut to ten", "123456789012345", "1234567890", true, 1234567890},
        {"over-long letters are cut to ten", "abcdefghijklmnop", "abcdefghij", false, 7},
        {"tab and line feed", "1\t2\n3", "1\t2\n3", false, 7},
        {"zero character", QString("4") + QChar(0) + "5", QString("4") + QChar(0) + "5", false, 7},
        {"escape and delete", EscapeNineDelete, EscapeNineDelete, false, 7},
        {"arabic-indic digits", Arabic123, Arabic123, false, 7},
        {"full-width digits", FullWidth12, FullWidth12, false, 7},
        {"lone dollar", "$", "$", false, 7},
        {"hex prefix alone", "0x", "0x", false, 7},
        {"lone minus", "-", "-", false, 7},
        {"blanks only", "   ", "   ", false, 7},
        {"blank after the digits", "42 ", "42 ", false, 7},
        {"blanks before the digits", "  42", "  42", true, 42},
        {"negative hexadecimal", "-$A", "-$A", true, -10},
        {"largest number cut to ten", "9223372036854775807", "9223372036", true, 9223372036},
    };
    // The message quotes what the field kept, not what was pasted: sixteen letters are reported as
    // "abcdefghij".
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.input << row.fieldText << row.shown
                                << (row.valid ? QString() : Message(row.fieldText));
}

void HostileInputTest::pastedText()
{
    QFETCH(QString, input);
    Window window;
    window.type("7");
    QApplication::clipboard()->setText(input);
    window.field()->selectAll();
    window.field()->paste();
    // A paste is one change of the text, so it may raise one report at most; typing has no such
    // limit.
    QVERIFY(reports.size() <= 1);
    check(window);
}

void HostileInputTest::typedText_data()
{
    addColumns();
    QTest::newRow("arabic-indic digits")
        << Arabic123 << Arabic123 << qint64(7) << Message(Arabic123);
    QTest::newRow("full-width digits")
        << FullWidth12 << FullWidth12 << qint64(7) << Message(FullWidth12);
    QTest::newRow("lone dollar") << "$"
                                 << "$" << qint64(7) << Message("$");
    // The 0 is laid by the first key, before the x makes the text invalid, so 0 stays shown
    // instead of 7.
    QTest::newRow("hex prefix after a valid zero") << "0x"
                                                   << "0x" << qint64(0) << Message("0x");
    // The minus alone is reported, then "-5" is valid and adds no report, so the last one still
    // quotes "-".
    QTest::newRow("minus, then a digit") << "-5"
                                         << "-5" << qint64(-5) << Message("-");
    QTest::newRow("blanks") << "  "
                            << "  " << qint64(7) << Message("  ");
    QTest::newRow("over-long digits") << "98765432109876"
                                      << "9876543210" << qint64(9876543210) << "";
    // The field drops the control character, leaving 12.
    QTest::newRow("bell character") << "1\a2"
                                    << "12" << qint64(12) << "";
}

void HostileInputTest::typedText()
{
    QFETCH(QString, input);
    Window window;
    window.type("7");
    window.field()->selectAll();
    TypeEveryCharacter(window.field(), input);
    check(window);
}

QTEST_MAIN(HostileInputTest)
#include "tst_hostile_input.moc"
