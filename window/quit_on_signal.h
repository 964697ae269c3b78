#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP end the program as closing its window does,
// through the event loop: a session that ends, a shutdown or a `kill` lets
// it write what it holds (a round broken off goes into the Verlauf). Only
// SIGKILL ends it on the spot. One per program, made after the
// application.
class QuitOnSignals : public QObject {
    Q_OBJECT
public:
    QuitOnSignals();
    ~QuitOnSignals() override;

private:
    QSocketNotifier *notifier_ = nullptr;
};
