// The real program as a native Wayland client of Weston's headless
// compositor (started and stopped here): it shows its first painted frame
// with its fixed size, caption and application id, and ends cleanly. Then
// under a Weston that shows its output in an X server (Xvfb), where keys
// reach the program: F11 asks the compositor for its full screen, and F11
// again gives the window back, title bar and all. What the program asks of the compositor is
// read from the Wayland protocol's own log.

#include "processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Socket = QStringLiteral("wayland-abakus-test");

} // namespace
class WaylandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstFrameAsANativeClientAndACleanExit();
    void tafelbildAsTheCompositorsFullScreen();
    void cleanupTestCase();

private:
    QTemporaryDir runtime; // the session's XDG_RUNTIME_DIR, for the compositor's socket
    QProcess compositor;
};

void WaylandTest::initTestCase()
{
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    compositor.setProcessEnvironment(environment);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    compositor.start("weston", {"--backend=headless-backend.so", "--socket=" + Socket,
                                "--idle-time=0", "--no-config"});
    QVERIFY2(compositor.waitForStarted(), "weston does not start (package weston)");
    QVERIFY2(WaitFor([&] { return QFile::exists(runtime.filePath(Socket)); }),
             qPrintable(QString::fromLocal8Bit(compositor.readAll())));
}

// The program ends by itself at its first painted frame, as the start-up
// benchmark has it do.
void WaylandTest::firstFrameAsANativeClientAndACleanExit()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.filePath("config"));
    environment.insert("XDG_DATA_HOME", runtime.filePath("data"));
    environment.insert("WAYLAND_DISPLAY", Socket);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("WAYLAND_DEBUG", "client");
    environment.insert("ABAKUS_QUIT_AFTER_FIRST_FRAME", "1");
    program.setProcessEnvironment(environment);
    program.start(ABAKUS_PROGRAM, {});
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(20000);
    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(ended, "no first frame within 20 s");
    const QString errors = log.split('\n').filter(QRegularExpression("^(?!\\[)")).join('\n');
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(errors)); // what the program said, without the protocol's log

    const auto asked = [&](const QString &request) {
        return QRegularExpression(R"(-> xdg_toplevel@\d+\.)" + QRegularExpression::escape(request))
            .match(log)
            .hasMatch();
    };
    QVERIFY2(asked(R"(set_title("Abakus, Soroban und Stschoty"))"), "caption");
    QVERIFY2(asked(QString(R"(set_app_id("%1"))").arg(ABAKUS_APP_ID)), "application id");
    QVERIFY2(asked("set_min_size(1008, 711)") && asked("set_max_size(1008, 711)"), "fixed size");
    QVERIFY2(log.contains(QRegularExpression(R"(-> wl_surface@\d+\.attach)")), "no frame drawn");
}

// Weston's output is a window of 1600 x 900 on the X server; the keys
// xdotool types there go to the Wayland client that has the keyboard.
void WaylandTest::tafelbildAsTheCompositorsFullScreen()
{
    QProcess server, nested, program;
    const auto stopAll = qScopeGuard([&] {
        for (QProcess *process : {&program, &nested, &server})
            Stop(*process);
    });
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    QVERIFY2(server.waitForStarted(), "Xvfb does not start (package xvfb)");
    QVERIFY(WaitFor([&] {
        server.waitForReadyRead(50);
        return server.canReadLine();
    }));
    const QString display = ":" + QString::fromLatin1(server.readLine()).trimmed();

    const QString socket = Socket + "-on-x";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("DISPLAY", display);
    nested.setProcessEnvironment(environment);
    nested.setProcessChannelMode(QProcess::MergedChannels);
    nested.start("weston", {"--backend=x11-backend.so", "--socket=" + socket, "--idle-time=0",
                            "--no-config", "--width=1600", "--height=900"});
    QVERIFY(nested.waitForStarted());
    QVERIFY2(WaitFor([&] { return QFile::exists(runtime.filePath(socket)); }),
             qPrintable(QString::fromLocal8Bit(nested.readAll())));

    QProcessEnvironment client = environment;
    client.remove("DISPLAY");
    client.insert("WAYLAND_DISPLAY", socket);
    client.insert("XDG_CONFIG_HOME", runtime.filePath("config"));
    client.insert("XDG_DATA_HOME", runtime.filePath("data"));
    client.insert("QT_QPA_PLATFORM", "wayland");
    client.insert("WAYLAND_DEBUG", "client");
    program.setProcessEnvironment(client);
    program.start(ABAKUS_PROGRAM, {});
    QVERIFY(program.waitForStarted());
    QString log;
    const auto logged = [&](const QString &pattern) {
        return WaitFor([&] {
            program.waitForReadyRead(50);
            log += QString::fromLocal8Bit(program.readAllStandardError());
            return log.contains(QRegularExpression(pattern));
        });
    };
    const auto key = [&](const QStringList &arguments) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished() && tool.exitCode() == 0;
    };
    QVERIFY2(logged(R"(-> wl_surface@\d+\.attach)"), "no frame drawn");
    QVERIFY2(logged(R"(wl_keyboard@\d+\.enter)"), "the window never has the keyboard");
    // The window's own surface, not the pointer's.
    const QString surface =
        QRegularExpression(R"(get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))")
            .match(log)
            .captured(1);
    QVERIFY2(!surface.isEmpty(), "no surface of the window's own");
    QVERIFY(key({"mousemove", "--sync", "800", "450", "key", "F11"}));
    QVERIFY2(logged(R"(-> xdg_toplevel@\d+\.set_fullscreen)"), "full screen not asked for");
    QVERIFY2(logged(R"(create_buffer\(new id wl_buffer@\d+, \d+, 1600, 900,)"),
             "no frame drawn over the whole output");
    log.clear();
    QVERIFY(key({"key", "F11"}));
    QVERIFY2(logged(R"(-> xdg_toplevel@\d+\.unset_fullscreen)"), "full screen not left");
    QVERIFY2(logged(R"(set_min_size\(1008, 711\)[\s\S]*set_max_size\(1008, 711\))"),
             "the window's fixed size not asked for again");
    // The compositor gives the title bar back when it confirms the window's
    // leaving, with a configure of no size: only a frame the window draws
    // after that shows it (a new buffer, or one Qt kept of that size).
    QVERIFY2(logged(QString(R"(xdg_toplevel@\d+\.configure\(0, 0,[\s\S]*-> %1\.attach\()")
                        .arg(QRegularExpression::escape(surface))),
             "no frame drawn after the compositor confirmed the window's leaving");
}

void WaylandTest::cleanupTestCase()
{
    Stop(compositor);
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
