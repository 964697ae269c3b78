// Long use of the real window: 20,000 mixed events (typed texts, presses
// anywhere on the scene with both buttons, kind switches, animation ticks)
// in a fixed pseudo-random order. Nothing may crash or grow: the memory in
// use after the run stays within 2 MiB of what it was after the first 1,000
// events. Built with the sanitizers, the same run shows any memory error or
// leak. A shorter run compares the screen with the whole scene after every
// press, which redraws only what it changes.

#include "animation_timer.h"
#include "scene_fixture.h"
#include "window_fixture.h"

#include <QFile>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QToolButton>

#include <unistd.h>

namespace {

constexpr int Events = 20000;
constexpr int ComparedEvents = 4000;
constexpr int SettledAfter = 1000;
constexpr qint64 AllowedGrowth = 2 * 1024 * 1024;

// Valid and invalid texts alike; each is typed key by key.
const char *const Texts[] = {"0",  "7",   "42",   "-5", "1234567890", "9999999999", "$FF",
                             "0x", "x",   "-",    " ",  " 12",        "12 ",        "",
                             "$",  "abc", "0x7F", "+3", "-$A",        "99999999999"};
const char *const KindButtons[] = {"R8", "R9", "R10"};

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer keeps freed memory in quarantine, up to 256 MiB, and the
// resident size grows with it: the bytes the program holds are counted.
qint64 MemoryInUse()
{
    return qint64(__sanitizer_get_current_allocated_bytes());
}
#else
qint64 MemoryInUse() // resident
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}
#endif

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void manyMixedEventsLeaveNothingBehind();
    void everyPressShowsTheWholeScene();

private:
    enum Event { Typing, Press, KindSwitch, Tick };
    Event oneEvent(Window &window);
    void type(Window &window);
    void press(Window &window);
    void switchKind(Window &window);
    void tick(Window &window);

    QRandomGenerator random{20261215};
    int reports = 0;
};

// Reports are counted only, so that the test itself keeps nothing per event.
void SoakTest::init()
{
    SetErrorReporter([this](const QString &, const QString &) { ++reports; });
}

void SoakTest::cleanup()
{
    SetErrorReporter({});
}

void SoakTest::type(Window &window)
{
    window.type(QString::fromLatin1(Texts[random.bounded(int(std::size(Texts)))]));
}

// Anywhere on the surface, also on the digit row, frame and gaps.
void SoakTest::press(Window &window)
{
    const QPoint point(random.bounded(window.surface()->width()),
                       random.bounded(window.surface()->height()));
    const Qt::MouseButton button = random.bounded(2) ? Qt::LeftButton : Qt::RightButton;
    QTest::mouseClick(window.form.windowHandle(), button, {},
                      window.surface()->mapTo(&window.form, point));
}

void SoakTest::switchKind(Window &window)
{
    const char *name = KindButtons[random.bounded(int(std::size(KindButtons)))];
    QTest::mouseClick(window.part<QRadioButton>(name), Qt::LeftButton);
}

// A tick as the timer delivers it; now and then the animation button goes
// up or down, so that counting starts and stops too.
void SoakTest::tick(Window &window)
{
    if (random.bounded(10) == 0)
        QTest::mouseClick(window.part<QToolButton>("S1"), Qt::LeftButton);
    emit window.part<AnimationTimer>("Timer1")->timeout();
}

SoakTest::Event SoakTest::oneEvent(Window &window)
{
    const auto event = static_cast<Event>(random.bounded(4));
    switch (event) {
    case Typing: type(window); break;
    case Press: press(window); break;
    case KindSwitch: switchKind(window); break;
    case Tick: tick(window); break;
    }
    return event;
}

void SoakTest::manyMixedEventsLeaveNothingBehind()
{
    Window window;
    QVERIFY(window.exposed);
    qint64 settled = 0;
    for (int event = 1; event <= Events; ++event) {
        oneEvent(window);
        if (event % 100 == 0)
            QCoreApplication::processEvents();
        if (event == SettledAfter)
            settled = MemoryInUse();
    }
    QCoreApplication::processEvents();
    const qint64 after = MemoryInUse();
    qInfo("memory in use: %lld KiB after %d events, %lld KiB after %d; %d reports", settled / 1024,
          SettledAfter, after / 1024, Events, reports);
    QVERIFY(settled > 0);
    QVERIFY2(after - settled <= AllowedGrowth, "the window's memory grows with use");
    QVERIFY(reports > 0); // the invalid texts were reported, not lost

    SceneFixture scene;
    QCOMPARE(window.shown(), window.expectedScene(scene));
}

void SoakTest::everyPressShowsTheWholeScene()
{
    Window window;
    QVERIFY(window.exposed);
    SceneFixture scene;
    for (int event = 1; event <= ComparedEvents; ++event) {
        if (oneEvent(window) != Press)
            continue;
        if (window.shown() != window.expectedScene(scene))
            QFAIL(qPrintable(QString("event %1, a press, left another picture").arg(event)));
    }
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
