// The real program in a real X server (Xvfb, started and stopped here): its
// window, its size, and what it shows.

#include "scene_fixture.h"
#include "x11_probe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

const std::string Title = "Abakus, Soroban und Stschoty";
constexpr int ClientWidth = 1008, ClientHeight = 711;
constexpr int ScreenWidth = 1280, ScreenHeight = 1024;

int FreeDisplayNumber()
{
    for (int number = 90; number < 190; ++number)
        if (!QFile::exists(QString("/tmp/.X%1-lock").arg(number)) &&
            !QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number)))
            return number;
    return -1;
}

template <typename Condition> bool WaitFor(Condition condition, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qSleep(50);
    }
    return true;
}

QImage ToImage(const std::vector<std::uint32_t> &pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xff000000 | pixels[std::size_t(y) * width + x]);
    return image;
}

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowAppearsCentredWithItsTitleAndSize();
    void showsTheEuropeanAbacusAtZero();
    void refusesToBeResized();
    void closingTheWindowEndsTheProgram();
    void cleanupTestCase();

private:
    QProcess server;
    QProcess program;
    std::unique_ptr<X11Probe> probe;
    X11Probe::Window window;
};

void RealWindowTest::initTestCase()
{
    const int number = FreeDisplayNumber();
    QVERIFY(number >= 0);
    const QString display = QString(":%1").arg(number);
    server.start("Xvfb",
                 {display, "-screen", "0", QString("%1x%2x24").arg(ScreenWidth).arg(ScreenHeight),
                  "-nolisten", "tcp"});
    QVERIFY2(server.waitForStarted(), "Xvfb does not start (package xvfb)");
    QVERIFY(WaitFor([&] { return QFile::exists(QString("/tmp/.X11-unix/X%1").arg(number)); }));
    QVERIFY(WaitFor([&] {
        probe = std::make_unique<X11Probe>(display.toStdString());
        return probe->connected();
    }));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(ABAKUS_PROGRAM, {});
    QVERIFY(program.waitForStarted());
    std::optional<X11Probe::Window> found;
    QVERIFY2(WaitFor([&] { return bool(found = probe->findWindow(Title)); }),
             "no window with the program's title");
    window = *found;
}

// Without a window manager the window has no frame: outside and inside agree.
void RealWindowTest::windowAppearsCentredWithItsTitleAndSize()
{
    QCOMPARE(window.title, Title);
    QCOMPARE(window.width, ClientWidth);
    QCOMPARE(window.height, ClientHeight);
    QCOMPARE(window.x, (ScreenWidth - ClientWidth) / 2);
    QCOMPARE(window.y, (ScreenHeight - ClientHeight) / 2);
}

// The drawing surface is the window's upper part; the bar below it.
void RealWindowTest::showsTheEuropeanAbacusAtZero()
{
    SceneFixture fixture;
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    const QImage expected = fixture.render(ClientHeight);
    QImage shown;
    const auto drawn = [&] {
        shown = ToImage(probe->capture(window.id, ClientWidth, ClientHeight), ClientWidth,
                        ClientHeight);
        return shown.copy(0, Geometry::FrameTop, Geometry::SurfaceWidth,
                          Geometry::SurfaceHeight - Geometry::FrameTop) ==
               expected.copy(0, Geometry::FrameTop, Geometry::SurfaceWidth,
                             Geometry::SurfaceHeight - Geometry::FrameTop);
    };
    const bool same = WaitFor(drawn, 5000);
    if (const QByteArray path = qgetenv("ABAKUS_SCREENSHOT"); !path.isEmpty())
        shown.save(QString::fromLocal8Bit(path));
    QVERIFY2(same, "frame, rods and beads differ from the scene");

    // The digit row's text may be smoothed a little differently on screen.
    int differing = 0;
    for (int y = 0; y < Geometry::FrameTop; ++y)
        for (int x = 0; x < Geometry::SurfaceWidth; ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    QVERIFY2(differing < Geometry::SurfaceWidth * Geometry::FrameTop / 100,
             qPrintable(QString("%1 pixels of the digit row differ").arg(differing)));
}

void RealWindowTest::refusesToBeResized()
{
    probe->requestSize(window.id, 600, 400);
    const auto original = [&] {
        const auto now = probe->describe(window.id);
        return now.width == ClientWidth && now.height == ClientHeight;
    };
    QVERIFY(WaitFor(original, 5000));
    QTest::qSleep(300);
    QVERIFY(original());
}

// A clean end also means the sanitizer build found nothing to report at exit.
void RealWindowTest::closingTheWindowEndsTheProgram()
{
    probe->requestClose(window.id);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void RealWindowTest::cleanupTestCase()
{
    probe.reset();
    for (QProcess *process : {&program, &server})
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(1000);
        }
}

QTEST_MAIN(RealWindowTest)
#include "tst_real_window.moc"
