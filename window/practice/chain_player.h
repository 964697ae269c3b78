#pragma once

#include "flash_chain.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class ChainVoice;

// The time of a chain, counted from its one start, and one wake-up at a
// time of it. Tests put a clock of their own in its place.
class ChainClock {
public:
    virtual ~ChainClock() = default;
    virtual void start() = 0;
    virtual std::int64_t nowMs() const = 0;
    // Calls `wake` once at the time given, from the event loop; a later
    // call replaces the one before.
    virtual void wakeAt(std::int64_t ms, std::function<void()> wake) = 0;
    virtual void stop() = 0;
    // The start on the system's monotonic clock, for the schedule's log.
    virtual std::int64_t startNs() const { return 0; }
};

// The monotonic clock, and a precise timer that wakes at the millisecond
// after the time asked, never before it.
class SteadyChainClock : public ChainClock {
public:
    SteadyChainClock();
    void start() override;
    std::int64_t nowMs() const override;
    void wakeAt(std::int64_t ms, std::function<void()> wake) override;
    void stop() override { timer_.stop(); }
    std::int64_t startNs() const override;

private:
    std::chrono::steady_clock::time_point start_;
    QTimer timer_;
    std::function<void()> wake_;
};

// Plays a chain's timeline (see FlashTimeline): each event handed on as it
// falls due, one a wake-up, each at its time from the chain's one start.
// Read aloud, a number or the question waits for the one before it to have
// been spoken, and the gap after it, but never more than five seconds; the
// rest of the chain then follows as much later.
class ChainPlayer : public QObject {
    Q_OBJECT
public:
    using Shown = std::function<void(const FlashEvent &)>;
    ChainPlayer(ChainClock &clock, Shown shown);

    // The chain of `numbers` at the Takt given; `spoken` has a text for each
    // number and one for the question, said where a voice is given.
    void play(int numbers, int taktMs, ChainVoice *voice, std::vector<QString> spoken);
    void stop();
    bool playing() const { return next_ < events_.size(); }

    // The longest a spoken text is waited for.
    static constexpr std::int64_t SpeechWaitMs = 5000;

private:
    void wake();
    std::int64_t dueMs(std::size_t event) const { return events_[event].atMs + laterMs_; }
    // Whether the event waits for the voice; then a wake-up is set.
    bool waitsForVoice(const FlashEvent &event);
    void show(const FlashEvent &event);
    void speak(const FlashEvent &event);
    void log(const FlashEvent &event, std::int64_t dueMs, std::int64_t handedNs);

    ChainClock &clock_;
    Shown shown_;
    std::vector<FlashEvent> events_;
    std::size_t next_ = 0;
    std::int64_t gapMs_ = 0;
    std::int64_t laterMs_ = 0; // how much later than planned, as speech took
    ChainVoice *voice_ = nullptr;
    std::vector<QString> spoken_;
    bool speaking_ = false;
    std::int64_t saidAtMs_ = 0, spokenAtMs_ = 0;
    QFile log_;
};
