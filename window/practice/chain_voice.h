#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What "Vorlesen" speaks through: a German voice that says a text and tells
// when it has been spoken. Tests put a voice of their own in its place.
class ChainVoice : public QObject {
    Q_OBJECT
public:
    // Why the voice can't speak German here, for the box's tooltip; empty
    // where it can, or where that is not known yet.
    virtual QString unusable() const = 0;
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;

signals:
    // The text said last has been spoken, or the voice gave it up.
    void spoken();
    // The voice, started after it was made, can't speak German here.
    void foundUnusable(const QString &why);
};

// Makes the voice, when "Vorlesen" is first used: the system's speech
// through Qt's text to speech, in German. A test replaces it.
using ChainVoiceMaker = std::function<std::unique_ptr<ChainVoice>()>;
ChainVoiceMaker &ChainVoices();
