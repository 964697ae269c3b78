#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

// For the tests that start programs of their own: waiting for a condition
// with patience, and stopping a program however it behaves.

template <typename Condition> bool WaitFor(Condition condition, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qSleep(50);
    }
    return true;
}

inline void Stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(1000);
}
