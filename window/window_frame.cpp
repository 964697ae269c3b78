#include "window_frame.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int AnswerWaitMilliseconds = 200;
constexpr int AnswerLookMilliseconds = 2;

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> Own(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_connection_t *Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t *connection, xcb_window_t window,
                                     const char *property, std::uint32_t count)
{
    const auto reply = Own(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, false, window,
                                                Atom(connection, property), XCB_ATOM_ANY, 0, count),
                               nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t Root(xcb_connection_t *connection, xcb_window_t window)
{
    const auto reply =
        Own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

// Whether the window manager lists the hint among those it supports.
bool Supports(xcb_connection_t *connection, xcb_window_t root, const char *hint)
{
    const xcb_atom_t wanted = Atom(connection, hint);
    for (const std::uint32_t atom : Cardinals(connection, root, "_NET_SUPPORTED", 1024))
        if (atom == wanted)
            return true;
    return false;
}

void RequestFrameExtents(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

} // namespace

std::optional<QMargins> WindowManagerFrame(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    const auto extents = Cardinals(connection, window.winId(), "_NET_FRAME_EXTENTS", 4);
    if (extents.size() != 4)
        return std::nullopt;
    // Left, right, top and bottom, in the screen's pixels.
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [&](std::uint32_t pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
}

std::optional<QMargins> AskForWindowManagerFrame(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !window.windowHandle())
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = Root(connection, id);
    if (!Supports(connection, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return WindowManagerFrame(window);
    RequestFrameExtents(connection, root, id);
    const QDeadlineTimer deadline(AnswerWaitMilliseconds);
    auto frame = WindowManagerFrame(window);
    while (!frame && !deadline.hasExpired()) {
        QThread::msleep(AnswerLookMilliseconds);
        frame = WindowManagerFrame(window);
    }
    return frame;
}
