#include "chain_voice.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>

namespace {

// Qt's text to speech with the first German voice the system has; on
// Debian, speech-dispatcher's, through Qt's plugin for it. It lives on a
// thread of its own: starting the speech may start speech-dispatcher
// first, which takes seconds on a busy machine, and the window never
// waits for it. Texts said before it has started are said once it has.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    void start() { emit started(startSpeech()); }

    void say(const QString &text)
    {
        if (unusable_)
            emit spoken(); // nothing is said: the chain needn't wait
        else
            speech_->say(text);
    }

    void stop()
    {
        if (!unusable_)
            speech_->stop();
    }

signals:
    // Why it can't speak German; empty where it can.
    void started(const QString &unusable);
    void spoken();

private:
    QString startSpeech()
    {
        if (QTextToSpeech::availableEngines().isEmpty())
            return QStringLiteral("Keine Sprachausgabe gefunden: Vorlesen braucht "
                                  "speech-dispatcher und Qts Anbindung daran.");
        speech_ = std::make_unique<QTextToSpeech>();
        if (speech_->state() == QTextToSpeech::Error)
            return QStringLiteral("Die Sprachausgabe antwortet nicht: %1")
                .arg(speech_->errorString());
        if (!chooseGerman())
            return QStringLiteral("Die Sprachausgabe hat keine deutsche Stimme.");
        connect(speech_.get(), &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
                        emit spoken();
                });
        unusable_ = false;
        return {};
    }

    bool chooseGerman()
    {
        for (const QLocale &locale : speech_->availableLocales())
            if (locale.language() == QLocale::German) {
                speech_->setLocale(locale);
                return true;
            }
        return false;
    }

    std::unique_ptr<QTextToSpeech> speech_;
    bool unusable_ = true; // until it has started
};

class SpeechVoice : public ChainVoice {
public:
    SpeechVoice()
    {
        engine_->moveToThread(thread_);
        connect(thread_, &QThread::finished, engine_, &QObject::deleteLater);
        connect(engine_, &SpeechEngine::spoken, this, &ChainVoice::spoken);
        connect(engine_, &SpeechEngine::started, this, [this](const QString &unusable) {
            unusable_ = unusable;
            if (!unusable.isEmpty())
                emit foundUnusable(unusable);
        });
        thread_->setObjectName(QStringLiteral("Vorlesen"));
        thread_->start();
        QMetaObject::invokeMethod(engine_, &SpeechEngine::start, Qt::QueuedConnection);
    }

    // A speech still starting is left to end with the program, rather than
    // the program waiting for it: reading speech-dispatcher's list of
    // voices can take seconds.
    ~SpeechVoice() override
    {
        thread_->quit();
        if (thread_->wait(QDeadlineTimer(StartWaitMs)))
            delete thread_;
    }

    QString unusable() const override { return unusable_; }

    void say(const QString &text) override
    {
        QMetaObject::invokeMethod(
            engine_, [engine = engine_, text] { engine->say(text); }, Qt::QueuedConnection);
    }

    void stop() override
    {
        QMetaObject::invokeMethod(engine_, &SpeechEngine::stop, Qt::QueuedConnection);
    }

private:
    static constexpr int StartWaitMs = 2000;
    QThread *thread_ = new QThread;
    SpeechEngine *engine_ = new SpeechEngine; // deleted on its thread as it ends
    QString unusable_;
};

} // namespace

ChainVoiceMaker &ChainVoices()
{
    static ChainVoiceMaker make = [] { return std::make_unique<SpeechVoice>(); };
    return make;
}

#include "chain_voice.moc"
