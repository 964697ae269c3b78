/*
 * Runs at most one Qt timer, its id in timerId_, where 0 means none. start() overwrites the id, so
 * stop() must come first, or the old timer would run on with no id to kill it by.
 */
#include "animation_timer.h"

#include "user_error.h"

#include <QTimerEvent>

void AnimationTimer::setInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (enabled_) {
        stop();
        start();
    }
}

void AnimationTimer::setEnabled(bool enabled)
{
    stop();
    enabled_ = enabled;
    if (enabled_)
        start();
}

void AnimationTimer::start()
{
    timerId_ = startTimer(interval_, Qt::PreciseTimer);
    if (timerId_ == 0)
        throw UserError("Not enough timers available");
}

void AnimationTimer::stop()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    timerId_ = 0;
}

void AnimationTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId_)
        emit timeout();
}
