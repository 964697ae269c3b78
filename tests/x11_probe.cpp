/*
 * Opens its own connection to an X server and acts as a second client beside the program under
 * test. A search by title starts at the root and goes down through findBelow, which hands the
 * match to describe; outer goes the other way, from a window up to the root's child. Methods that
 * change something on the server end with XSync, so the server has processed the request when they
 * return, though a window manager may still be busy with it. actAsFrameTeller has to run before
 * heard, since it selects the root's events that heard then collects.
 */
#include "x11_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::vector<::Window> Children(Display *display, ::Window parent)
{
    ::Window root, above, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> list;
    // XQueryTree fails for a window that is already gone, and gives a null list for one without
    // children; both end as an empty vector. The array belongs to the caller, so it is copied and
    // then freed.
    if (XQueryTree(display, parent, &root, &above, &children, &count) && children)
        list.assign(children, children + count);
    if (children)
        XFree(children);
    return list;
}

::Window Parent(Display *display, ::Window window)
{
    ::Window root, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The result needs no check: on failure parent keeps its starting 0, which outer takes as the
    // end of its climb. The list of children comes along unasked and still has to be freed.
    XQueryTree(display, window, &root, &parent, &children, &count);
    if (children)
        XFree(children);
    return parent;
}

// Windows come and go while the probe looks at them; a request about one
// that is gone fails and answers nothing, instead of ending the test.
int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

// XOpenDisplay gives null when the server cannot be reached. The other methods use display_
// without a check, so a caller asks connected() first.
X11Probe::X11Probe(const std::string &display) : display_(XOpenDisplay(display.c_str()))
{
    // Xlib keeps one error handler for the whole process, so this also covers other displays the
    // same program has open.
    XSetErrorHandler(IgnoreError);
}

X11Probe::~X11Probe()
{
    if (display_)
        XCloseDisplay(display_);
}

void X11Probe::setResources(const std::string &resources)
{
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display_, False);
}

bool X11Probe::windowManagerRunning()
{
    // True looks the atom up without creating it: if no client has named it yet, no window manager
    // can have announced itself.
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char *data = nullptr;
    // A missing property also returns Success, with a count of 0, so the count decides. The length
    // 1 means one 32-bit unit, room for one window id.
    const bool found =
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return found;
}

std::optional<X11Probe::Window> X11Probe::findWindow(const std::string &title)
{
    return findBelow(DefaultRootWindow(display_), title);
}

// The window's title as the window manager shows it: _NET_WM_NAME in UTF-8,
// else WM_NAME.
std::string X11Probe::titleOf(unsigned long id)
{
    std::string title;
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes are read. A property of another type
    // also returns Success; the checks on type and format keep its bytes out of the title.
    if (XGetWindowProperty(display_, id, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    char *name = nullptr;
    if (title.empty() && XFetchName(display_, id, &name) && name)
        title = name;
    if (name)
        XFree(name);
    return title;
}

std::optional<X11Probe::Window> X11Probe::findBelow(unsigned long parent, const std::string &title)
{
    // Depth first: a window is tested before its children, and its whole subtree before its next
    // sibling.
    for (const ::Window child : Children(display_, parent)) {
        const bool named = titleOf(child) == title;
        XWindowAttributes attributes{};
        // IsViewable demands that the ancestors are mapped too, so a window inside a hidden frame
        // is passed over. A hidden match does not end the search, which goes on below it and
        // beside it.
        if (named && XGetWindowAttributes(display_, child, &attributes) &&
            attributes.map_state == IsViewable)
            return describe(child);
        if (auto found = findBelow(child, title))
            return found;
    }
    return std::nullopt;
}

X11Probe::Window X11Probe::describe(unsigned long id)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, id, &attributes);
    Window window;
    window.id = id;
    ::Window child;
    // A window's own position is relative to its parent, which may be a frame. Translating its
    // corner (0, 0) to the root gives the place on the screen.
    XTranslateCoordinates(display_, id, DefaultRootWindow(display_), 0, 0, &window.x, &window.y,
                          &child);
    window.width = attributes.width;
    window.height = attributes.height;
    window.title = titleOf(id);
    return window;
}

X11Probe::Window X11Probe::outer(unsigned long id)
{
    const ::Window root = DefaultRootWindow(display_);
    ::Window top = id;
    // With root > frame > inner > id, top goes from id to inner to frame and stops there, as the
    // frame's parent is the root.
    for (::Window parent = Parent(display_, top); parent && parent != root;
         parent = Parent(display_, top))
        top = parent;
    return describe(top);
}

void X11Probe::requestSize(unsigned long id, int width, int height)
{
    XResizeWindow(display_, id, width, height);
    XSync(display_, False);
}

void X11Probe::requestFullScreen(unsigned long id, bool full)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = full ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1; // from an application, as wmctrl says
    // The root with these two masks is where a window manager listens; sent to the window itself,
    // the message would miss it.
    XSendEvent(display_, DefaultRootWindow(display_), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
}

void X11Probe::requestClose(unsigned long id)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the server delivers the event to the client that created the window,
    // whatever that client selected.
    XSendEvent(display_, id, False, NoEventMask, &event);
    XSync(display_, False);
}

std::vector<std::uint32_t> X11Probe::capture(unsigned long id, int width, int height)
{
    std::vector<std::uint32_t> pixels;
    // XGetImage needs a viewable window and a rectangle inside it and on the screen; otherwise it
    // gives null and the caller gets an empty vector.
    XImage *image = XGetImage(display_, id, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
    XDestroyImage(image);
    return pixels;
}

void X11Probe::move(unsigned long id, int x, int y)
{
    XMoveWindow(display_, id, x, y);
    XSync(display_, False);
}

void X11Probe::actAsFrameTeller()
{
    const ::Window root = DefaultRootWindow(display_);
    frameTeller_ = XCreateSimpleWindow(display_, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    // Both the root and the named window carry the property, so that a client can follow the
    // root's entry and find it confirmed. Xlib takes data of format 32 as longs, which fits the
    // type of frameTeller_.
    for (const ::Window window : {root, ::Window(frameTeller_)})
        XChangeProperty(display_, window, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&frameTeller_), 1);
    const long supported[] = {long(XInternAtom(display_, "_NET_FRAME_EXTENTS", False)),
                              long(XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False))};
    XChangeProperty(display_, root, XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(supported), 2);
    // This mask brings the root's MapNotify events as well as client messages sent to the root
    // with it.
    XSelectInput(display_, root, SubstructureNotifyMask);
    XSync(display_, False);
}

std::vector<std::string> X11Probe::heard()
{
    const Atom request = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    // XPending does not wait, so a caller who expects an event has to ask again. Entries stay in
    // heard_, and the whole history is returned each time.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == ClientMessage && event.xclient.message_type == request)
            heard_.push_back("request " + std::to_string(event.xclient.window));
        else if (event.type == MapNotify)
            heard_.push_back("map " + std::to_string(event.xmap.window));
    }
    return heard_;
}

void X11Probe::tellFrame(unsigned long id, int left, int right, int top, int bottom)
{
    const long extents[] = {left, right, top, bottom};
    XChangeProperty(display_, id, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(extents), 4);
    XSync(display_, False);
}
