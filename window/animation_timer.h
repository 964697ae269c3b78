#pragma once

#include <QObject>

// A precise repeating timer that is on while enabled: every interval keeps
// to the millisecond and the ticks do not drift. Enabling it throws
// UserError "Not enough timers available" when the system refuses a timer;
// it then counts as enabled but never ticks.
class AnimationTimer : public QObject {
    Q_OBJECT
public:
    explicit AnimationTimer(QObject *parent = nullptr) : QObject(parent) {}

    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void stop();
    void start();

    int interval_ = 1000;
    bool enabled_ = false;
    int timerId_ = 0;
};
