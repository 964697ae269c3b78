// The real program as a native Wayland client of Weston's headless
// compositor (started and stopped here): it shows its first painted frame
// with its fixed size, caption and application id, and ends cleanly. What
// it asks of the compositor is read from the Wayland protocol's own log.

#include "processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

void WaylandTest::cleanupTestCase()
{
    Stop(compositor);
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
