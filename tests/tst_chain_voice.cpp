// Reading aloud through the system's own speech, where the system has it:
// Qt's text to speech with speech-dispatcher and a German voice says a
// number and tells when it has been said, and speech-dispatcher's own log
// shows what it was given. Where there is no speech, the test says so and
// skips. Speech-dispatcher, which the speech starts, runs with a
// configuration, a socket and a log in folders of the test's own, plays to
// ALSA's null device (a machine without a sound card has no other), and is
// stopped at the end.

#include "chain_voice.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class ChainVoiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theSystemsVoiceSaysANumberInGerman();

private:
    QString runtime(const QString &path) const { return folders_.filePath("runtime/" + path); }
    QTemporaryDir folders_;
};

void ChainVoiceTest::initTestCase()
{
    QVERIFY(folders_.isValid());
    QVERIFY(QDir(folders_.path()).mkpath("runtime"));
    QFile::setPermissions(runtime({}), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime({}).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", folders_.filePath("cache").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folders_.filePath("config").toLocal8Bit());
    QFile system("/etc/speech-dispatcher/speechd.conf");
    if (!system.open(QIODevice::ReadOnly))
        return; // no speech-dispatcher: the test skips
    QByteArray configuration = system.readAll();
    configuration.replace("\nLogLevel", "\n#LogLevel");
    configuration += "\nLogLevel 5\nAudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n";
    QVERIFY(QDir(folders_.path()).mkpath("config/speech-dispatcher"));
    QFile own(folders_.filePath("config/speech-dispatcher/speechd.conf"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(configuration);
}

void ChainVoiceTest::cleanupTestCase()
{
    QFile pid(runtime("speech-dispatcher/pid/speech-dispatcher.pid"));
    if (pid.open(QIODevice::ReadOnly))
        if (const int started = pid.readAll().trimmed().toInt(); started > 0)
            ::kill(started, SIGTERM);
}

void ChainVoiceTest::theSystemsVoiceSaysANumberInGerman()
{
#ifdef ABAKUS_SANITIZED_BUILD
    QSKIP("reading speech-dispatcher's thousands of voices takes minutes under the sanitizers; "
          "the release build runs this");
#endif
    std::unique_ptr<ChainVoice> voice = ChainVoices()();
    if (!voice->unusable().isEmpty())
        QSKIP(qPrintable("no German voice here: " + voice->unusable()));
    QSignalSpy spoken(voice.get(), &ChainVoice::spoken);
    voice->say(QStringLiteral("siebenundvierzig"));
    // Started on a thread of its own, the voice first reads the system's
    // list of voices: seconds on a busy machine.
    QVERIFY2(spoken.wait(60000), "the voice never told that it had spoken");
    QFile log(runtime("speech-dispatcher/log/speech-dispatcher.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY2(log.readAll().contains("|siebenundvierzig|"),
             "speech-dispatcher's log does not show the number");
}

QTEST_GUILESS_MAIN(ChainVoiceTest)
#include "tst_chain_voice.moc"
