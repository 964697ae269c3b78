// An X client that tells when each window on the screen is drawn: it asks
// the X server's Damage extension for a report on every top-level window,
// those mapped later too, and writes the time of each report on the
// system's monotonic clock, in nanoseconds, with the window, one line a
// frame, until it is ended (SIGTERM or SIGINT).
//   damage_times > frames.txt

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>

namespace {

volatile std::sig_atomic_t ended = 0;

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void Watch(Display *display, Window window)
{
    XDamageCreate(display, window, XDamageReportNonEmpty);
}

} // namespace

int main()
{
    std::signal(SIGTERM, [](int) { ended = 1; });
    std::signal(SIGINT, [](int) { ended = 1; });
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "damage_times: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "damage_times: the X server has no Damage extension\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    Window rootAgain = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, root, &rootAgain, &parent, &children, &count);
    for (unsigned int child = 0; child < count; ++child)
        Watch(display, children[child]);
    if (children)
        XFree(children);
    std::fprintf(stderr, "damage_times: watching\n");
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!ended) {
        if (!XPending(display)) {
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const long long at = NowNs();
        if (event.type == CreateNotify) {
            Watch(display, event.xcreatewindow.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            XDamageSubtract(display, damage.damage, None, None);
            std::printf("%lld %lu\n", at, damage.drawable);
        }
    }
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
