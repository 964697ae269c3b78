/*
 * Starts and stops the counting timer by mouse clicks on a real window, then checks what reaches
 * the field, the labels and the rods. A test types a start number, presses once, waits until a
 * tick has changed the field, and presses again to stop. Counter is global and outlives the
 * windows, and the recorder belongs to the test object, so both are reset before each test
 * function. The waits run the event loop; without them no tick would arrive.
 */
#include "abacus.h"
#include "animation_timer.h"
#include "counter.h"
#include "rods_text.h"
#include "scene_fixture.h"
#include "window_fixture.h"

#include <QAbstractEventDispatcher>
#include <QToolButton>

#include <limits>

namespace {

constexpr int Patience = 5000; // ms: far longer than a tick, on a busy machine too

} // namespace

class AnimationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void timerIsPreciseAndTicksEvery900Milliseconds();
    void countsUpFromTheFieldUntilStopped();
    void typingWhileCountingShowsTheTypedNumber();
    void emptyFieldGoesOnFromTheLastCount();
    void countsPastTheLargest32BitNumber();
    void tenNinesGiveElevenCharactersAndZeroRods();
    void invalidTextCountsFromTheOldCounter();
    void largest64BitCountWraps();
    void refusedTimerIsReportedAndReadsNothing();

private:
    // Toggles: the first press starts the counting and leaves the button checked, the next stops
    // it.
    void press(Window &window)
    {
        QTest::mouseClick(window.part<QToolButton>("S1"), Qt::LeftButton);
    }
    QString labelsOf(TAbacusKind kind) { return LabelsText(DigitRow(kind)); }
    ReportRecorder recorder;
};

void AnimationTest::init()
{
    Counter = 0;
    recorder.reports.clear();
}

// The timer as the event loop holds it; how closely it keeps time is the
// benchmark's to measure.
void AnimationTest::timerIsPreciseAndTicksEvery900Milliseconds()
{
    Window window;
    auto *timer = window.form.findChild<AnimationTimer *>("Timer1");
    // Asked anew on each call, as the list changes with each press: empty, one timer, empty again.
    const auto registered = [&] {
        return QAbstractEventDispatcher::instance()->registeredTimers(timer);
    };
    QVERIFY(registered().isEmpty());
    press(window);
    const auto timers = registered();
    // A failed comparison leaves the function, so timers[0] is read only when there is one.
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers[0].interval, 900);
    QCOMPARE(timers[0].timerType, Qt::PreciseTimer);
    press(window);
    QVERIFY(registered().isEmpty());
}

void AnimationTest::countsUpFromTheFieldUntilStopped()
{
    Window window;
    window.type("5");
    press(window);
    QVERIFY(window.part<QToolButton>("S1")->isChecked());
    // Starting does not count: 5 stays until the first tick, one interval later, makes it 6.
    QCOMPARE(window.field()->text(), QString("5"));
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("6"), Patience);
    QCOMPARE(labelsOf(akEuropean), QString("0 0 0 0 0 0 0 0 0 0 6"));
    SceneFixture scene;
    QCOMPARE(window.shown(), window.expectedScene(scene));
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("7"), Patience);

    press(window);
    QVERIFY(!window.part<QToolButton>("S1")->isChecked());
    const QString stopped = window.field()->text();
    // Longer than the 900 ms interval, so a timer still running would change the field.
    QTest::qWait(1500);
    QCOMPARE(window.field()->text(), stopped);
    QVERIFY(recorder.reports.isEmpty());
}

void AnimationTest::typingWhileCountingShowsTheTypedNumber()
{
    Window window;
    window.type("5");
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("6"), Patience);
    // Typed text reaches the labels at once but not the running count: the next tick goes from 6
    // to 7, not from 100 to 101.
    window.type("100");
    QCOMPARE(labelsOf(akEuropean), QString("0 0 0 0 0 0 0 0 1 0 0"));
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("7"), Patience);
    QCOMPARE(labelsOf(akEuropean), QString("0 0 0 0 0 0 0 0 0 0 7"));
    press(window);
}

void AnimationTest::emptyFieldGoesOnFromTheLastCount()
{
    Window window;
    window.type("5");
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("6"), Patience);
    press(window);
    // Typed while stopped, 42 does not become the count either. With the field empty at the next
    // press, counting goes on from the 6 left in Counter.
    window.type("42");
    window.clearField();
    QCOMPARE(window.field()->text(), QString());
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("7"), Patience);
    QCOMPARE(labelsOf(akEuropean), QString("0 0 0 0 0 0 0 0 0 0 7"));
    press(window);
}

void AnimationTest::countsPastTheLargest32BitNumber()
{
    Window window;
    QTest::mouseClick(window.part<QWidget>("R9"), Qt::LeftButton);
    // The largest signed 32-bit number, 2^31 - 1; the next count still fits the ten rods.
    window.type("2147483647");
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("2147483648"), Patience);
    QCOMPARE(RodsText(Column), QString("2 1 4 7 4 8 3 6 4 8"));
    press(window);
}

void AnimationTest::tenNinesGiveElevenCharactersAndZeroRods()
{
    Window window;
    window.type("9999999999");
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("10000000000"), Patience);
    press(window);
    QCOMPARE(labelsOf(akEuropean), QString("0 0 0 0 0 0 0 0 0 0 0"));
    QTest::mouseClick(window.part<QWidget>("R9"), Qt::LeftButton);
    QCOMPARE(RodsText(Column), QString("0 0 0 0 0 0 0 0 0 0"));
    QVERIFY(recorder.reports.isEmpty());
}

void AnimationTest::invalidTextCountsFromTheOldCounter()
{
    Window window;
    Counter = 41;
    // Setting the text may report too, so the reports are cleared after it and the one counted
    // below comes from the press.
    window.field()->setFullText("x");
    recorder.reports.clear();
    press(window);
    QCOMPARE(recorder.reports.size(), 1);
    QCOMPARE(recorder.reports[0].text, QString("'x' is not a valid integer value."));
    QVERIFY(window.part<QToolButton>("S1")->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("42"), Patience);
    press(window);
}

// The sanitizer build turns any signed overflow here into a failure.
void AnimationTest::largest64BitCountWraps()
{
    Window window;
    // With a number in the field, the press would count from that and not from the Counter set
    // here.
    window.clearField();
    Counter = std::numeric_limits<std::int64_t>::max();
    press(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.field()->text(), QString("-9223372036854775808"), Patience);
    press(window);
    QCOMPARE(Counter, std::numeric_limits<std::int64_t>::min());
    // The last ten digits, 6854775808, each with the minus that C++'s % gives for a negative
    // number; the first label stays 0.
    QCOMPARE(labelsOf(akEuropean), QString("0 -6 -8 -5 -4 -7 -7 -5 -8 0 -8"));
}

// A timer with a negative interval is one the system refuses.
void AnimationTest::refusedTimerIsReportedAndReadsNothing()
{
    Window window;
    window.form.findChild<AnimationTimer *>("Timer1")->setInterval(-1);
    window.type("50");
    Counter = 3;
    // Must come before the press: Qt Test expects this warning from then on, and fails the test if
    // it never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "QObject::startTimer: Timers cannot have negative intervals");
    press(window);
    QCOMPARE(recorder.reports.size(), 1);
    QCOMPARE(recorder.reports[0].text, QString("Not enough timers available."));
    QVERIFY(window.part<QToolButton>("S1")->isChecked());
    // Still 3 and not 50: the refused start leaves the field unread.
    QCOMPARE(Counter, 3);
    QTest::qWait(1200);
    QCOMPARE(window.field()->text(), QString("50"));
    press(window);
    QVERIFY(!window.part<QToolButton>("S1")->isChecked());
    // Switching off after a refused start adds no second report.
    QCOMPARE(recorder.reports.size(), 1);
}

// Clicks and timers need an application object, which this main creates.
QTEST_MAIN(AnimationTest)
#include "tst_animation.moc"
