#include "x11_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

X11Probe::X11Probe(const std::string &display) : display_(XOpenDisplay(display.c_str())) {}

X11Probe::~X11Probe()
{
    if (display_)
        XCloseDisplay(display_);
}

std::optional<X11Probe::Window> X11Probe::findWindow(const std::string &title)
{
    ::Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        if (XFetchName(display_, children[i], &name) && name) {
            if (title == name)
                found = describe(children[i]);
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

X11Probe::Window X11Probe::describe(unsigned long id)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, id, &attributes);
    Window window;
    window.id = id;
    window.x = attributes.x;
    window.y = attributes.y;
    window.width = attributes.width;
    window.height = attributes.height;
    char *name = nullptr;
    if (XFetchName(display_, id, &name) && name) {
        window.title = name;
        XFree(name);
    }
    return window;
}

void X11Probe::requestSize(unsigned long id, int width, int height)
{
    XResizeWindow(display_, id, width, height);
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
    XSendEvent(display_, id, False, NoEventMask, &event);
    XSync(display_, False);
}

std::vector<std::uint32_t> X11Probe::capture(unsigned long id, int width, int height)
{
    std::vector<std::uint32_t> pixels;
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
