// The real program in a real X server (Xvfb, started and stopped here): its
// window, its size, and what it shows; then on a dark KDE colour scheme, and
// under a window manager.

#include "processes.h"
#include "readable_text.h"
#include "scene_fixture.h"
#include "x11_probe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const std::string Title = "Abakus, Soroban und Stschoty";

// The ratio the window is drawn at: the fitting one, or the desktop's own
// where the program was built without fitting.
qreal Expected(qreal fitting, qreal desktop)
{
    return ABAKUS_FITS_SCREENS ? fitting : desktop;
}
constexpr int ClientWidth = 1008, ClientHeight = 711;
constexpr int ScreenWidth = 1280, ScreenHeight = 1024;

QString Where(const X11Probe::Window &window)
{
    return QString("%1,%2 %3 x %4")
        .arg(window.x)
        .arg(window.y)
        .arg(window.width)
        .arg(window.height);
}

bool SamePlace(const X11Probe::Window &one, const X11Probe::Window &other)
{
    return one.x == other.x && one.y == other.y && one.width == other.width &&
           one.height == other.height;
}

QImage ToImage(const std::vector<std::uint32_t> &pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (pixels.size() != std::size_t(width) * height)
        return image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xff000000 | pixels[std::size_t(y) * width + x]);
    return image;
}

// The scene below the digit row, whose text the screen may smooth a little
// differently.
QImage BelowDigitRow(const QImage &image)
{
    return image.copy(0, Geometry::FrameTop, Geometry::SurfaceWidth,
                      Geometry::SurfaceHeight - Geometry::FrameTop);
}

// A dark scheme as KDE Plasma keeps it, with its light text (Breeze Dark).
const char *const DarkKdeGlobals = R"([Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=252,252,252
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
)";

} // namespace

class RealWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowAppearsCentredWithItsTitleAndSize();
    void showsTheEuropeanAbacusAtZero();
    void refusesToBeResized();
    void closingTheWindowEndsTheProgram();
    void textReadsOnADarkKdeScheme();
    void outerWindowIsCentredUnderAWindowManager();
    void drawnAtTheDesktopsScale_data();
    void drawnAtTheDesktopsScale();
    void fitsOnEveryMonitorItReaches_data();
    void fitsOnEveryMonitorItReaches();
    void titleBarStaysOnAScreenTooSmall_data();
    void titleBarStaysOnAScreenTooSmall();
    void frameToldLateCentresTheWindow();
    void practiceWindowNeverCoversTheAbacus_data();
    void practiceWindowNeverCoversTheAbacus();
    void tafelbildUnderAWindowManager();
    void theWindowManagersFullScreenIsTafelbild();
    void practiceOpenedInTafelbildComesBackBeside();
    void tafelbildGivesBackTheWindowToThePixel_data();
    void tafelbildGivesBackTheWindowToThePixel();
    void aRoundEndedByTheSessionIsWritten();
    void cleanupTestCase();

private:
    bool startServer(QSize screen, const QByteArray &resources = {});
    bool startWindowManager();
    bool setMonitor(const QString &name, const QRect &place);
    bool startProgram(const QProcessEnvironment &extra = {});
    std::optional<X11Probe::Window> startFramed(const QSize &screen);
    X11Probe::Window heldPlace(int checks);
    bool backAt(const X11Probe::Window &before, X11Probe::Window &now);
    QImage capture();
    bool showsTheScene(QImage &shown);
    bool xdotool(const QStringList &arguments);
    std::optional<X11Probe::Window> openPractice();

    QString display;
    QTemporaryDir settings;
    QProcess server;
    QProcess windowManager;
    QProcess program;
    std::unique_ptr<X11Probe> probe;
    X11Probe::Window window;
};

void RealWindowTest::initTestCase()
{
    QVERIFY(startServer({ScreenWidth, ScreenHeight}));
    QVERIFY(startProgram());
}

// Starts an X server with a screen of the size given, in place of the one
// before, and puts the resources a desktop would set into it. Xvfb chooses
// a free display number itself and writes it to its output.
bool RealWindowTest::startServer(QSize screen, const QByteArray &resources)
{
    probe.reset();
    for (QProcess *process : {&program, &windowManager, &server})
        Stop(*process);
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                          QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten",
                          "tcp"});
    if (!server.waitForStarted()) {
        qWarning("Xvfb does not start (package xvfb)");
        return false;
    }
    if (!WaitFor([&] {
            server.waitForReadyRead(50);
            return server.canReadLine();
        }))
        return false;
    display = ":" + QString::fromLatin1(server.readLine()).trimmed();
    if (!WaitFor([&] {
            probe = std::make_unique<X11Probe>(display.toStdString());
            return probe->connected();
        }))
        return false;
    if (!resources.isEmpty())
        probe->setResources(resources.toStdString());
    return true;
}

// Starts the program on the test's X server, in place of any that still
// runs, and waits for its window.
bool RealWindowTest::startProgram(const QProcessEnvironment &extra)
{
    Stop(program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("QT_QPA_PLATFORMTHEME");
    environment.insert("XDG_CONFIG_HOME", settings.path()); // the choices it keeps: not the user's
    environment.insert("XDG_DATA_HOME", settings.filePath("data")); // and its Verlauf
    environment.insert(extra);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(ABAKUS_PROGRAM, {});
    if (!program.waitForStarted())
        return false;
    std::optional<X11Probe::Window> found;
    if (!WaitFor([&] { return bool(found = probe->findWindow(Title)); }))
        return false;
    window = *found;
    return true;
}

QImage RealWindowTest::capture()
{
    return ToImage(probe->capture(window.id, ClientWidth, ClientHeight), ClientWidth, ClientHeight);
}

// Waits until the window shows the European abacus at 0, as at start-up.
bool RealWindowTest::showsTheScene(QImage &shown)
{
    SceneFixture fixture;
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    const QImage expected = BelowDigitRow(fixture.render(ClientHeight));
    return WaitFor([&] { return BelowDigitRow(shown = capture()) == expected; }, 5000);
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
    QImage shown;
    const bool same = showsTheScene(shown);
    if (const QByteArray path = qgetenv("ABAKUS_SCREENSHOT"); !path.isEmpty())
        shown.save(QString::fromLocal8Bit(path));
    QVERIFY2(same, "frame, rods and beads differ from the scene");

    SceneFixture fixture;
    fixture.show(akEuropean);
    const QImage expected = fixture.render(ClientHeight);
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

// Qt's KDE theme reads the scheme from kdeglobals. The bar and the field
// keep their light colours and black texts; the animation button may take
// the dark face, with its light caption.
void RealWindowTest::textReadsOnADarkKdeScheme()
{
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QFile globals(config.filePath("kdeglobals"));
    QVERIFY(globals.open(QIODevice::WriteOnly));
    globals.write(DarkKdeGlobals);
    globals.close();
    QProcessEnvironment kde;
    kde.insert("XDG_CURRENT_DESKTOP", "KDE");
    kde.insert("KDE_SESSION_VERSION", "5");
    kde.insert("XDG_CONFIG_HOME", config.path());
    kde.insert("XDG_DATA_HOME", config.filePath("data"));
    QVERIFY(startProgram(kde));
    QImage shown;
    QVERIFY(showsTheScene(shown));

    // Places in the window: the field and the buttons in the bar at y 679,
    // each without its frame; a radio button's caption right of its circle.
    const int bar = Geometry::SurfaceHeight, frame = 3, circle = 24;
    QVERIFY(
        ShowsBlackText(shown, QRect(802, bar + 3, 70, 21).adjusted(frame, frame, -frame, -frame)));
    for (const QRect &radio :
         {QRect(23, 8, 154, 17), QRect(191, 8, 153, 17), QRect(359, 8, 177, 17)})
        QVERIFY(ShowsBlackText(shown, radio.translated(0, bar).adjusted(circle, 0, 0, 0)));
    const double contrast =
        TextContrast(shown, QRect(656, bar + 3, 129, 24).adjusted(frame, frame, -frame, -frame));
    QVERIFY2(contrast >= 4.5, qPrintable(QString("caption contrast %1").arg(contrast)));
}

// Openbox announces itself before it has finished starting, and a window
// mapped in between may never be shown: it is waited for until it runs the
// command it runs once it has started.
bool RealWindowTest::startWindowManager()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    windowManager.setProcessEnvironment(environment);
    QTemporaryDir started;
    const QString ready = started.filePath("ready");
    windowManager.start("openbox", {"--sm-disable", "--startup", "touch " + ready});
    if (!windowManager.waitForStarted()) {
        qWarning("openbox does not start (package openbox)");
        return false;
    }
    return WaitFor([&] { return QFile::exists(ready) && probe->windowManagerRunning(); });
}

// A monitor of the X screen, as a desktop sets one up for each screen
// (xrandr, package x11-xserver-utils).
bool RealWindowTest::setMonitor(const QString &name, const QRect &place)
{
    constexpr double MillimetresPerPixel = 0.265;
    const QString geometry = QString("%1/%2x%3/%4+%5+%6")
                                 .arg(place.width())
                                 .arg(int(place.width() * MillimetresPerPixel))
                                 .arg(place.height())
                                 .arg(int(place.height() * MillimetresPerPixel))
                                 .arg(place.x())
                                 .arg(place.y());
    return QProcess::execute("xrandr",
                             {"-display", display, "--setmonitor", name, geometry, "none"}) == 0;
}

// The window manager puts a frame with a title bar around the window; the
// whole of it stands in the middle of the screen.
void RealWindowTest::outerWindowIsCentredUnderAWindowManager()
{
    Stop(program);
    QVERIFY(startWindowManager());
    QVERIFY(startProgram());

    X11Probe::Window outer;
    const auto centred = [&] {
        outer = probe->outer(window.id);
        return outer.id != window.id && qAbs(2 * outer.x + outer.width - ScreenWidth) <= 1 &&
               qAbs(2 * outer.y + outer.height - ScreenHeight) <= 1;
    };
    const bool wasCentred = WaitFor(centred, 5000);
    QVERIFY2(wasCentred, qPrintable(QString("frame at %1, %2, %3 x %4")
                                        .arg(outer.x)
                                        .arg(outer.y)
                                        .arg(outer.width)
                                        .arg(outer.height)));
    QCOMPARE(probe->describe(window.id).width, ClientWidth);
    QCOMPARE(probe->describe(window.id).height, ClientHeight);
}

void RealWindowTest::drawnAtTheDesktopsScale_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<qreal>("fitting");
    QTest::newRow("200 % on 3840 x 2160") << QSize(3840, 2160) << 192 << 2.0;
    QTest::newRow("150 % on 1920 x 1080, too small for it") << QSize(1920, 1080) << 144 << 1.25;
    QTest::newRow("150 % on 1280 x 720, too small even at 1x") << QSize(1280, 720) << 144 << 1.0;
}

// The desktop sets its scale as the X resource Xft.dpi. The window comes up
// at that scale, or at the largest smaller one at which it fits, in the
// middle of the screen, and shows the scene drawn at that ratio.
void RealWindowTest::drawnAtTheDesktopsScale()
{
    QFETCH(QSize, screen);
    QFETCH(int, dpi);
    QFETCH(qreal, fitting);
    const qreal ratio = Expected(fitting, dpi / 96.0);
    QVERIFY(startServer(screen, QString("Xft.dpi:\t%1\n").arg(dpi).toLatin1()));
    QVERIFY(startProgram());
    const QSize device = (QSizeF(ClientWidth, ClientHeight) * ratio).toSize();
    QCOMPARE(QSize(window.width, window.height), device);
    // Centred, or where it is larger than the screen, at its top left.
    const auto placed = [](int at, int size, int screenSize) {
        return size > screenSize ? at == 0 : qAbs(2 * at + size - screenSize) <= 2;
    };
    QVERIFY2(placed(window.x, window.width, screen.width()) &&
                 placed(window.y, window.height, screen.height()),
             qPrintable(QString("window at %1, %2").arg(window.x).arg(window.y)));

    SceneFixture fixture;
    fixture.ratio = ratio;
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    const int top = std::ceil(Geometry::FrameTop * ratio);
    // Of a window larger than the screen, the part on the screen.
    const QRect belowDigitRow =
        QRect(0, top, Geometry::SurfaceWidth * ratio, int(Geometry::SurfaceHeight * ratio) - top) &
        QRect(QPoint(), screen);
    const QImage expected = fixture.render(ClientHeight).copy(belowDigitRow);
    QImage shown;
    const QSize onScreen = device.boundedTo(screen);
    const bool same = WaitFor(
        [&] {
            shown = ToImage(probe->capture(window.id, onScreen.width(), onScreen.height()),
                            onScreen.width(), onScreen.height());
            return shown.copy(belowDigitRow) == expected;
        },
        5000);
    if (const QByteArray path = qgetenv("ABAKUS_SCREENSHOT_SCALED"); !path.isEmpty() && ratio == 2)
        shown.save(QString::fromLocal8Bit(path));
    QVERIFY2(same, "frame, rods and beads differ from the scene at the ratio");
}

// Two monitors side by side at 150 %, where the window fits at 125 %. The
// window is moved from the left one to the right one, as a user drags it;
// the right one is there from the start, or is added while the program runs.
void RealWindowTest::fitsOnEveryMonitorItReaches_data()
{
    QTest::addColumn<bool>("addedLater");
    QTest::newRow("both monitors at start-up") << false;
    QTest::newRow("the right monitor added later") << true;
}

void RealWindowTest::fitsOnEveryMonitorItReaches()
{
    QFETCH(bool, addedLater);
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    QVERIFY(startServer({3840, 1080}, "Xft.dpi:\t144\n"));
    QVERIFY(setMonitor("left", left));
    if (!addedLater)
        QVERIFY(setMonitor("right", right));
    QVERIFY(startProgram());
    const auto size = [&] {
        const auto now = probe->describe(window.id);
        return QSize(now.width, now.height);
    };
    const QSize fitting = (QSizeF(ClientWidth, ClientHeight) * Expected(1.25, 1.5)).toSize();
    QVERIFY(WaitFor([&] { return size() == fitting; }));
    if (addedLater)
        QVERIFY(setMonitor("right", right));

    probe->move(window.id, right.x() + 100, 50);
    QVERIFY(WaitFor([&] { return probe->describe(window.id).x >= right.x(); }));
    QTest::qSleep(1500); // for the program to take the window to its new screen
    QCOMPARE(size(), fitting);
}

// Under a window manager, on a screen too small for the window with its
// title bar: at 1x on 1280 x 720, and at a scale the user set for Qt on
// 1920 x 1080. The title bar stays on the screen, where it can be dragged.
void RealWindowTest::titleBarStaysOnAScreenTooSmall_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("1280 x 720 at 1x") << QSize(1280, 720) << "";
    QTest::newRow("1920 x 1080 at a scale of 1.75 set for Qt") << QSize(1920, 1080) << "1.75";
}

void RealWindowTest::titleBarStaysOnAScreenTooSmall()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    QVERIFY(startServer(screen));
    QVERIFY(startWindowManager());
    QProcessEnvironment environment;
    if (!scale.isEmpty())
        environment.insert("QT_SCALE_FACTOR", scale);
    QVERIFY(startProgram(environment));
    X11Probe::Window outer;
    const auto placed = [&] {
        outer = probe->outer(window.id);
        return outer.id != window.id && outer.y >= 0 && outer.y <= 2 &&
               qAbs(2 * outer.x + outer.width - screen.width()) <= 2;
    };
    QVERIFY2(WaitFor(placed, 5000), qPrintable(QString("frame at %1, %2, %3 x %4")
                                                   .arg(outer.x)
                                                   .arg(outer.y)
                                                   .arg(outer.width)
                                                   .arg(outer.height)));
}

// A window manager that tells the frame only long after the window shows:
// the program asks for it before it maps its window, goes on without
// waiting for the answer, and centres the window with the frame whenever
// the answer comes.
void RealWindowTest::frameToldLateCentresTheWindow()
{
    QVERIFY(startServer({ScreenWidth, ScreenHeight}));
    probe->actAsFrameTeller();
    QVERIFY(startProgram());
    const std::string request = "request " + std::to_string(window.id);
    const std::string mapped = "map " + std::to_string(window.id);
    std::vector<std::string> heard;
    QVERIFY(WaitFor([&] {
        heard = probe->heard();
        return std::find(heard.begin(), heard.end(), mapped) != heard.end();
    }));
    const auto asked = std::find(heard.begin(), heard.end(), request);
    QVERIFY2(asked != heard.end(), "the program did not ask for its frame");
    QVERIFY2(asked < std::find(heard.begin(), heard.end(), mapped),
             "the program asked for its frame only after mapping its window");

    const auto at = [&](int x, int y) {
        return [&, x, y] {
            const auto now = probe->describe(window.id);
            return now.x == x && now.y == y;
        };
    };
    // Centred without a frame, then with 4 columns each side, a title bar
    // of 24 rows and a bottom border of 4.
    QVERIFY(WaitFor(at((ScreenWidth - ClientWidth) / 2, (ScreenHeight - ClientHeight) / 2)));
    QTest::qSleep(2500);
    probe->tellFrame(window.id, 4, 4, 24, 4);
    const int outerWidth = ClientWidth + 8, outerHeight = ClientHeight + 28;
    QVERIFY(WaitFor(at((ScreenWidth - outerWidth) / 2 + 4, (ScreenHeight - outerHeight) / 2 + 24)));
}

void RealWindowTest::practiceWindowNeverCoversTheAbacus_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QByteArray>("resources");
    QTest::newRow("1280 x 720") << QSize(1280, 720) << QByteArray();
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QByteArray();
    QTest::newRow("1600 x 900") << QSize(1600, 900) << QByteArray();
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QByteArray();
    QTest::newRow("3200 x 1800 at 200 %") << QSize(3200, 1800) << QByteArray("Xft.dpi:\t192\n");
}

// Under openbox, a click on "Üben …" opens the practice window: it covers no
// bead, rod or digit, both title bars are on the screen, and the two
// windows' tops are in line.
void RealWindowTest::practiceWindowNeverCoversTheAbacus()
{
    QFETCH(QSize, screen);
    QFETCH(QByteArray, resources);
    QVERIFY(startServer(screen, resources));
    QVERIFY(startWindowManager());
    QVERIFY(startProgram());
    // The button where the window shows it once the window manager has
    // framed and placed it; a slow build may still be placing it, so the
    // click comes again until the practice window shows.
    X11Probe::Window board;
    qreal ratio = 1;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    const auto clickPracticeButton = [&] {
        X11Probe::Window before;
        if (!WaitFor([&] {
                before = board;
                board = probe->describe(window.id);
                return probe->outer(window.id).id != window.id && board.width >= ClientWidth &&
                       board.x == before.x && board.y == before.y;
            }))
            return false;
        ratio = qreal(board.width) / ClientWidth;
        const QPoint button = (QPointF(552 + 44, 679 + 12) * ratio).toPoint();
        QProcess click;
        click.setProcessEnvironment(environment);
        click.start("xdotool", {"mousemove", "--sync", QString::number(board.x + button.x()),
                                QString::number(board.y + button.y()), "click", "1"});
        return click.waitForFinished() && click.exitCode() == 0;
    };
    std::optional<X11Probe::Window> practice;
    for (int attempt = 0; attempt < 3 && !practice; ++attempt) {
        QVERIFY(clickPracticeButton());
        WaitFor([&] { return bool(practice = probe->findWindow("Abakus – Üben")); }, 5000);
    }
    QVERIFY2(practice, "no practice window after three clicks on its button");

    QRect abacus, practiceOuter, boardFrame;
    const auto placed = [&] {
        board = probe->describe(window.id);
        const auto outer = probe->outer(window.id);
        const auto beside = probe->outer(practice->id);
        boardFrame = QRect(outer.x, outer.y, outer.width, outer.height);
        practiceOuter = QRect(beside.x, beside.y, beside.width, beside.height);
        abacus = QRect(QPointF(board.x + 59 * ratio, board.y).toPoint(),
                       (QSizeF(890, 679) * ratio).toSize());
        return beside.id != practice->id && !practiceOuter.intersects(abacus) &&
               practiceOuter.top() >= 0 && boardFrame.top() >= 0 &&
               qAbs(practiceOuter.top() - boardFrame.top()) <= 1 &&
               practiceOuter.right() < screen.width() && practiceOuter.left() >= 0;
    };
    QVERIFY2(WaitFor(placed, 5000),
             qPrintable(QString("abacus %1,%2 %3x%4 (window frame top %5), practice %6,%7 %8x%9")
                            .arg(abacus.x())
                            .arg(abacus.y())
                            .arg(abacus.width())
                            .arg(abacus.height())
                            .arg(boardFrame.top())
                            .arg(practiceOuter.x())
                            .arg(practiceOuter.y())
                            .arg(practiceOuter.width())
                            .arg(practiceOuter.height())));
}

bool RealWindowTest::xdotool(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    return tool.waitForFinished() && tool.exitCode() == 0;
}

// Under openbox on a projector's 1920 x 1080: F11 fills the screen with the
// abacus, scaled to the room above the bar and centred; a press on the units
// rod's lowest bead, at its scaled place, moves the rod's beads there; F11
// again gives back the window, 1008 x 711 and centred, as it was.
void RealWindowTest::tafelbildUnderAWindowManager()
{
    const QSize screen(1920, 1080);
    QVERIFY(startServer(screen));
    QVERIFY(startWindowManager());
    QVERIFY(startProgram());
    X11Probe::Window before;
    const auto centred = [&] {
        const X11Probe::Window outer = probe->outer(window.id);
        before = probe->describe(window.id);
        return outer.id != window.id && before.width == ClientWidth &&
               qAbs(2 * outer.x + outer.width - screen.width()) <= 1 &&
               qAbs(2 * outer.y + outer.height - screen.height()) <= 1;
    };
    QVERIFY(WaitFor(centred, 5000));
    const QString id = QString::number(window.id);
    QVERIFY(xdotool({"windowactivate", "--sync", id, "key", "F11"}));
    X11Probe::Window full;
    QVERIFY2(
        WaitFor(
            [&] {
                full = probe->describe(window.id);
                return full.x == 0 && full.y == 0 && full.width == screen.width() &&
                       full.height == screen.height();
            },
            5000),
        qPrintable(
            QString("%1,%2 %3 x %4").arg(full.x).arg(full.y).arg(full.width).arg(full.height)));

    const QSize surface(screen.width(), screen.height() - (ClientHeight - Geometry::SurfaceHeight));
    const ScenePlace place = WallPlace(QRect(QPoint(), surface));
    const auto scaled = [&](int at) { return int(std::ceil(at * place.scale - 1e-7)); };
    const QPoint lowestBead =
        place.origin +
        QPoint(scaled(Geometry::RodX(Geometry::FrameLeft(Geometry::SurfaceWidth), 10)),
               scaled(Geometry::European::LowerBandTop +
                      Geometry::European::LowerBeads * Geometry::European::Pitch));
    QVERIFY(xdotool({"mousemove", "--sync", QString::number(lowestBead.x()),
                     QString::number(lowestBead.y()), "click", "1"}));
    SceneFixture fixture;
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    Column[RodCount] = 5;
    const int belowDigits = scaled(Geometry::FrameTop);
    const QRect compared(0, belowDigits, surface.width(), surface.height() - belowDigits);
    const QImage expected = fixture.renderAt(surface, place).copy(compared);
    QImage shown;
    QVERIFY2(WaitFor(
                 [&] {
                     shown = ToImage(probe->capture(window.id, screen.width(), screen.height()),
                                     screen.width(), screen.height())
                                 .copy(compared);
                     return shown == expected;
                 },
                 5000),
             "the full screen does not show the units rod at 5");

    QVERIFY(xdotool({"key", "F11"}));
    X11Probe::Window after;
    QVERIFY2(backAt(before, after), qPrintable(Where(after) + ", was " + Where(before)));
    QVERIFY(WaitFor(centred, 5000)); // the frame follows the window it holds
}

// The window manager's own full screen, asked for as wmctrl asks, is
// Tafelbild: the window covers the screen with the abacus at the wall's
// scale, Esc gives the window back; leaving full screen the same way gives
// the window back too, and F11 then enters Tafelbild at the first press.
void RealWindowTest::theWindowManagersFullScreenIsTafelbild()
{
    const QSize screen(1920, 1080);
    const std::optional<X11Probe::Window> framed = startFramed(screen);
    QVERIFY(framed);
    // The window manager and the program place the window more than once as
    // it is framed, for a second or more on a slow machine: the place that
    // holds for two seconds is the window's.
    const X11Probe::Window before = heldPlace(20);
    QCOMPARE(before.width, ClientWidth);
    const QSize surface(screen.width(), screen.height() - (ClientHeight - Geometry::SurfaceHeight));
    const ScenePlace place = WallPlace(QRect(QPoint(), surface));
    SceneFixture fixture;
    fixture.show(akEuropean);
    Column.fill(0);
    Upper.fill(0);
    const int belowDigits = int(std::ceil(Geometry::FrameTop * place.scale - 1e-7));
    const QRect compared(0, belowDigits, surface.width(), surface.height() - belowDigits);
    const QImage wall = fixture.renderAt(surface, place).copy(compared);
    const auto onTheWall = [&] {
        const X11Probe::Window full = probe->describe(window.id);
        return full.x == 0 && full.y == 0 && full.width == screen.width() &&
               full.height == screen.height() &&
               ToImage(probe->capture(window.id, screen.width(), screen.height()), screen.width(),
                       screen.height())
                       .copy(compared) == wall;
    };
    X11Probe::Window now;
    const auto back = [&] { return SamePlace(now = probe->describe(window.id), before); };
    const QString id = QString::number(window.id);
    const auto where = [&] { return Where(probe->describe(window.id)) + ", was " + Where(before); };

    probe->requestFullScreen(window.id, true);
    QVERIFY2(WaitFor(onTheWall, 5000), qPrintable("the first request: " + where()));
    QVERIFY(xdotool({"windowactivate", "--sync", id, "key", "Escape"}));
    QVERIFY2(WaitFor(back, 5000), qPrintable("Esc: " + where()));

    probe->requestFullScreen(window.id, true);
    QVERIFY(WaitFor(onTheWall, 5000));
    probe->requestFullScreen(window.id, false);
    QVERIFY2(WaitFor(back, 5000), qPrintable("leaving full screen: " + where()));
    QVERIFY(xdotool({"windowactivate", "--sync", id, "key", "F11"}));
    QVERIFY2(WaitFor(onTheWall, 5000), "F11 after the window manager's full screen");
    QVERIFY(xdotool({"key", "F11"}));
    QVERIFY(WaitFor(back, 5000));
}

// The practice window opened in Tafelbild stands beside the window given
// back by Esc, the two title bars in line, though the window manager frames
// the window again only after it is placed.
void RealWindowTest::practiceOpenedInTafelbildComesBackBeside()
{
    const QSize screen(1920, 1080);
    QVERIFY(startFramed(screen));
    const QString id = QString::number(window.id);
    QVERIFY(xdotool({"windowactivate", "--sync", id, "key", "F11"}));
    QVERIFY(WaitFor([&] { return probe->describe(window.id).width == screen.width(); }, 5000));
    const std::optional<X11Probe::Window> practice = openPractice();
    QVERIFY2(practice, "no practice window after three Alt+Ü");
    QVERIFY(xdotool({"windowactivate", "--sync", QString::number(practice->id), "key", "Escape"}));
    QRect board, beside;
    QVERIFY2(WaitFor(
                 [&] {
                     const auto outer = probe->outer(window.id);
                     const auto besideOuter = probe->outer(practice->id);
                     board = QRect(outer.x, outer.y, outer.width, outer.height);
                     beside =
                         QRect(besideOuter.x, besideOuter.y, besideOuter.width, besideOuter.height);
                     return outer.id != window.id && board.width() > ClientWidth &&
                            beside.top() == board.top() && beside.left() == board.right() + 1;
                 },
                 5000),
             qPrintable(QString("the window's frame at %1,%2, the practice window's at %3,%4")
                            .arg(board.x())
                            .arg(board.y())
                            .arg(beside.x())
                            .arg(beside.y())));
}

// At a scale set for Qt, leaving Tafelbild gives the window back at its
// very place and size in the screen's pixels: at 1.5 the window manager
// sizes it in steps of two pixels, which once made it a pixel shorter.
void RealWindowTest::tafelbildGivesBackTheWindowToThePixel_data()
{
    QTest::addColumn<QString>("scale");
    QTest::newRow("150 %") << "1.5";
    QTest::newRow("125 %") << "1.25";
}

void RealWindowTest::tafelbildGivesBackTheWindowToThePixel()
{
    QFETCH(QString, scale);
    const QSize screen(2880, 1620);
    QVERIFY(startServer(screen));
    QVERIFY(startWindowManager());
    QProcessEnvironment environment;
    environment.insert("QT_SCALE_FACTOR", scale);
    QVERIFY(startProgram(environment));
    QVERIFY(WaitFor([&] { return probe->outer(window.id).id != window.id; }, 5000));
    const X11Probe::Window before = heldPlace(5);
    QCOMPARE(before.height, qRound(ClientHeight * scale.toDouble()));
    const QString id = QString::number(window.id);
    QVERIFY(xdotool({"windowactivate", "--sync", id, "key", "F11"}));
    QVERIFY(WaitFor([&] { return probe->describe(window.id).width == screen.width(); }, 5000));
    QVERIFY(xdotool({"key", "F11"}));
    X11Probe::Window after;
    QVERIFY2(backAt(before, after), qPrintable(Where(after) + ", was " + Where(before)));
}

// The program under the window manager on a screen of that size, once its
// window is framed at its size.
std::optional<X11Probe::Window> RealWindowTest::startFramed(const QSize &screen)
{
    if (!startServer(screen) || !startWindowManager() || !startProgram())
        return std::nullopt;
    X11Probe::Window framed;
    if (!WaitFor(
            [&] {
                framed = probe->describe(window.id);
                return probe->outer(window.id).id != window.id && framed.width == ClientWidth;
            },
            5000))
        return std::nullopt;
    return framed;
}

// Where the window stands once its place and size held for that many
// checks a tenth of a second apart, or at the tenth second.
X11Probe::Window RealWindowTest::heldPlace(int checks)
{
    X11Probe::Window held;
    for (int same = 0, looks = 0; same < checks && looks < 100; ++looks) {
        QTest::qWait(100);
        const X11Probe::Window now = probe->describe(window.id);
        same = SamePlace(now, held) ? same + 1 : 0;
        held = now;
    }
    return held;
}

// Whether the window comes back to where it stood, at its size; `now` is
// where it stands at the last look.
bool RealWindowTest::backAt(const X11Probe::Window &before, X11Probe::Window &now)
{
    return WaitFor([&] { return SamePlace(now = probe->describe(window.id), before); }, 5000);
}

// Alt+Ü in the abacus window, made active first; a key may come before
// the window manager gives it the keyboard, so up to three times.
std::optional<X11Probe::Window> RealWindowTest::openPractice()
{
    const QString id = QString::number(window.id);
    std::optional<X11Probe::Window> practice;
    for (int attempt = 0; attempt < 3 && !practice; ++attempt) {
        if (!xdotool({"windowactivate", "--sync", id, "key", "alt+udiaeresis"}))
            return std::nullopt;
        WaitFor([&] { return bool(practice = probe->findWindow("Abakus – Üben")); }, 3000);
    }
    return practice;
}

// SIGTERM, as a session's end or a shutdown sends it, ends the program as
// closing its window does: the round still running is written to the
// Verlauf as broken off.
void RealWindowTest::aRoundEndedByTheSessionIsWritten()
{
    QVERIFY(startFramed({1920, 1080}));
    const std::optional<X11Probe::Window> practice = openPractice();
    QVERIFY2(practice, "no practice window after three Alt+Ü");
    // "Nächste Aufgabe" has the keyboard: Enter begins a round.
    QVERIFY(xdotool({"windowactivate", "--sync", QString::number(practice->id), "key", "Return"}));
    QFile::remove(settings.filePath("data/abakus/abakus/verlauf.csv"));
    QTest::qWait(500); // the round begun
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QFile file(settings.filePath("data/abakus/abakus/verlauf.csv"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "no Verlauf was written");
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // the header, the round, and nothing after its line end
    QVERIFY2(lines[1].contains(";0;0;0;;;") && lines[1].endsWith(";abgebrochen\r"),
             lines[1].constData());
}

void RealWindowTest::cleanupTestCase()
{
    probe.reset();
    for (QProcess *process : {&program, &windowManager, &server})
        Stop(*process);
}

QTEST_MAIN(RealWindowTest)
#include "tst_real_window.moc"
