#include "chain_voice.h"

#include <QLocale>
#include <QTextToSpeech>

namespace {

// Qt's text to speech with the first German voice the system has; on
// Debian, speech-dispatcher's, through Qt's plugin for it.
class SpeechVoice : public ChainVoice {
public:
    SpeechVoice()
    {
        if (QTextToSpeech::availableEngines().isEmpty()) {
            unusable_ = QStringLiteral("Keine Sprachausgabe gefunden: Vorlesen braucht "
                                       "speech-dispatcher und Qts Anbindung daran.");
            return;
        }
        speech_ = std::make_unique<QTextToSpeech>();
        if (speech_->state() == QTextToSpeech::Error) {
            unusable_ =
                QStringLiteral("Die Sprachausgabe antwortet nicht: %1").arg(speech_->errorString());
            return;
        }
        if (!chooseGerman()) {
            unusable_ = QStringLiteral("Die Sprachausgabe hat keine deutsche Stimme.");
            return;
        }
        connect(speech_.get(), &QTextToSpeech::stateChanged, this,
                [this](QTextToSpeech::State state) {
                    if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error)
                        emit spoken();
                });
    }

    QString unusable() const override { return unusable_; }

    void say(const QString &text) override
    {
        if (speech_ && unusable_.isEmpty())
            speech_->say(text);
    }

    void stop() override
    {
        if (speech_ && unusable_.isEmpty())
            speech_->stop();
    }

private:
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
    QString unusable_;
};

} // namespace

ChainVoiceMaker &ChainVoices()
{
    static ChainVoiceMaker make = [] { return std::make_unique<SpeechVoice>(); };
    return make;
}
