#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A client of an X server that looks at another program's top-level window
// as a user's tools would: its title, place and size, its pixels, and asks
// for a new size. Under a window manager the program's window sits inside
// the manager's frame; its place is then still given on the screen.
class X11Probe {
public:
    struct Window {
        unsigned long id = 0;
        std::string title;
        int x = 0, y = 0, width = 0, height = 0; // x and y on the screen
    };

    explicit X11Probe(const std::string &display);
    ~X11Probe();
    bool connected() const { return display_ != nullptr; }

    // Sets the server's resources, as a desktop does with xrdb ("Xft.dpi:\t192\n").
    void setResources(const std::string &resources);
    // Whether a window manager has taken the screen (it announces itself on
    // the root window).
    bool windowManagerRunning();
    // The first window with the title that is shown on the screen, searched
    // through the whole tree. A program names its window when it makes it,
    // before it has placed and shown it.
    std::optional<Window> findWindow(const std::string &title);
    Window describe(unsigned long id);
    // The window as the screen holds it: the window manager's frame around
    // it, or the window itself where there is none.
    Window outer(unsigned long id);
    void requestSize(unsigned long id, int width, int height);
    // Asks the window manager to make the window full screen or to leave
    // full screen, as its key, a pager or wmctrl does (_NET_WM_STATE).
    void requestFullScreen(unsigned long id, bool full);
    // Asks the window to close, as a window manager's close box does.
    void requestClose(unsigned long id);
    // The window's pixels as 0xRRGGBB, row by row.
    std::vector<std::uint32_t> capture(unsigned long id, int width, int height);
    // Moves the window, as a user's drag does where no window manager runs.
    void move(unsigned long id, int x, int y);

    // Takes the part of a window manager that tells frames and draws none:
    // it announces that it answers requests for the frame, and from then on
    // hears the requests and the windows mapped, in order.
    void actAsFrameTeller();
    // What was heard so far: "request <id>" or "map <id>", oldest first.
    std::vector<std::string> heard();
    // Tells the window its frame, as a window manager announces it.
    void tellFrame(unsigned long id, int left, int right, int top, int bottom);

private:
    std::optional<Window> findBelow(unsigned long parent, const std::string &title);
    std::string titleOf(unsigned long id);

    struct _XDisplay *display_ = nullptr;
    unsigned long frameTeller_ = 0;
    std::vector<std::string> heard_;
};
