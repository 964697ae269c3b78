#include "chain_player.h"

#include "chain_voice.h"

#include <QTextStream>

#include <algorithm>

SteadyChainClock::SteadyChainClock()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
        if (wake_)
            wake_();
    });
}

void SteadyChainClock::start()
{
    start_ = std::chrono::steady_clock::now();
}

std::int64_t SteadyChainClock::nowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - start_).count();
}

// The timer counts whole milliseconds from now: it is set to the first one
// that ends at or after the time asked.
void SteadyChainClock::wakeAt(std::int64_t ms, std::function<void()> wake)
{
    using namespace std::chrono;
    wake_ = std::move(wake);
    const auto left = start_ + milliseconds(ms) - steady_clock::now();
    const auto whole = ceil<milliseconds>(std::max(left, steady_clock::duration::zero()));
    timer_.start(int(whole.count()));
}

std::int64_t SteadyChainClock::startNs() const
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(start_.time_since_epoch()).count();
}

ChainPlayer::ChainPlayer(ChainClock &clock, Shown shown) : clock_(clock), shown_(std::move(shown))
{
}

void ChainPlayer::play(int numbers, int taktMs, ChainVoice *voice, std::vector<QString> spoken)
{
    stop();
    events_ = FlashTimeline(numbers, taktMs);
    gapMs_ = FlashGapMs(taktMs);
    laterMs_ = 0;
    voice_ = voice;
    spoken_ = std::move(spoken);
    speaking_ = false;
    if (voice_)
        connect(voice_, &ChainVoice::spoken, this, [this] {
            if (speaking_) {
                speaking_ = false;
                spokenAtMs_ = clock_.nowMs();
                if (playing())
                    wake();
            }
        });
    // A benchmark compares each frame on the screen with the schedule.
    const QString logged = qEnvironmentVariable("ABAKUS_CHAIN_LOG");
    if (!logged.isEmpty()) {
        log_.setFileName(logged);
        log_.open(QIODevice::Append | QIODevice::Text);
    }
    clock_.start();
    next_ = 0;
    wake();
}

void ChainPlayer::stop()
{
    clock_.stop();
    events_.clear();
    next_ = 0;
    if (voice_) {
        disconnect(voice_, nullptr, this, nullptr);
        if (speaking_)
            voice_->stop();
    }
    voice_ = nullptr;
    speaking_ = false;
    log_.close();
}

// The next event shows once it is due, and the one after it is waited for.
void ChainPlayer::wake()
{
    const FlashEvent event = events_[next_];
    const std::int64_t now = clock_.nowMs();
    if (now < dueMs(next_)) {
        clock_.wakeAt(dueMs(next_), [this] { wake(); });
        return;
    }
    if (waitsForVoice(event))
        return;
    ++next_;
    show(event);
    if (playing())
        clock_.wakeAt(dueMs(next_), [this] { wake(); });
    else
        log_.close();
}

// A number or the question comes once the text before it has been spoken
// and the gap has passed; as much later, the rest of the chain.
bool ChainPlayer::waitsForVoice(const FlashEvent &event)
{
    using Kind = FlashEvent::Kind;
    if (!voice_ || (event.kind != Kind::Number && event.kind != Kind::Question) ||
        (event.kind == Kind::Number && event.index == 0))
        return false;
    const std::int64_t now = clock_.nowMs();
    if (speaking_ && now < saidAtMs_ + SpeechWaitMs) {
        clock_.wakeAt(saidAtMs_ + SpeechWaitMs, [this] { wake(); });
        return true;
    }
    const std::int64_t ready = speaking_ ? now : spokenAtMs_ + gapMs_;
    if (now < ready) {
        clock_.wakeAt(ready, [this] { wake(); });
        return true;
    }
    laterMs_ += std::max<std::int64_t>(0, ready - dueMs(next_));
    return false;
}

void ChainPlayer::show(const FlashEvent &event)
{
    using namespace std::chrono;
    const std::int64_t due = dueMs(next_ - 1);
    const std::int64_t handedNs =
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    shown_(event);
    speak(event);
    log(event, due, handedNs);
}

void ChainPlayer::speak(const FlashEvent &event)
{
    using Kind = FlashEvent::Kind;
    if (!voice_ || (event.kind != Kind::Number && event.kind != Kind::Question))
        return;
    const std::size_t text =
        event.kind == Kind::Number ? std::size_t(event.index) : spoken_.size() - 1;
    if (text >= spoken_.size())
        return;
    speaking_ = true;
    saidAtMs_ = clock_.nowMs();
    voice_->say(spoken_[text]);
}

// One line an event: what it is, when it was due, and when it was handed on
// to be drawn (which draws it at once), on the system's monotonic clock in
// nanoseconds.
void ChainPlayer::log(const FlashEvent &event, std::int64_t dueMs, std::int64_t handedNs)
{
    if (!log_.isOpen())
        return;
    static const char *const Kinds[] = {"attention", "number", "blank", "question"};
    QTextStream(&log_) << Kinds[int(event.kind)] << ' ' << event.index << ' '
                       << clock_.startNs() + dueMs * 1000000 << ' ' << handedNs << '\n';
    log_.flush();
}
