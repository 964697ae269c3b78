#include "quit_on_signal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may do almost nothing safely: it writes a byte that the event
// loop reads.
int signalled[2] = {-1, -1};

void Told(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalled[0], &byte, 1);
}

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

QuitOnSignals::QuitOnSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalled) != 0)
        return; // the signals keep their default: the program ends on the spot
    notifier_ = new QSocketNotifier(signalled[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalled[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = Told;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Signals)
        sigaction(number, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals()
{
    if (!notifier_)
        return;
    for (const int number : Signals)
        std::signal(number, SIG_DFL);
    ::close(signalled[0]);
    ::close(signalled[1]);
}
