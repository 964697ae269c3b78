/*
 * Reads the frame extents a window manager sets on a window over raw XCB, and passes them on as a
 * signal until the window counts as placed. ask() looks up the atoms and sends the request; the
 * answer arrives later as a property event in nativeEventFilter(), which reads the value through
 * frame() and emits it. ask() has to run first, since without the atom it stores both frame() and
 * the event filter do nothing. Without an X11 connection no filter is installed and ask() and
 * frame() return at once.
 */
#include "window_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// XCB hands out replies allocated with malloc that the caller must release with free, not delete.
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

// The atoms named, asked for in one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t *connection,
                                const std::array<const char *, N> &names)
{
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    // All requests go out before the first reply is awaited; asking and waiting in one loop would
    // cost a round trip per name.
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] = xcb_intern_atom(connection, false, std::strlen(names[i]), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        const auto reply = Own(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

std::vector<std::uint32_t> Cardinals(xcb_connection_t *connection, xcb_window_t window,
                                     xcb_atom_t property, std::uint32_t count)
{
    // The length asked for counts 32-bit units, while the length of the value returned is in
    // bytes: four extents come back as 16 bytes, and 16 / 4 gives 4 values.
    const auto reply = Own(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, XCB_ATOM_ANY, 0, count),
        nullptr));
    // A property that is not set comes back with format 0, so it yields an empty list here.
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

void RequestFrameExtents(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window,
                         xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Sent to the root window with the substructure masks, the event reaches the client that
    // manages the windows, not the window itself.
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // XCB buffers requests, so without the flush this one could stay unsent.
    xcb_flush(connection);
}

} // namespace

WindowFrameWatch::WindowFrameWatch(QWidget &window)
    : QObject(&window), window_(window), connection_(Connection())
{
    if (!connection_)
        return;
    id_ = static_cast<xcb_window_t>(window.winId());
    QCoreApplication::instance()->installNativeEventFilter(this);
    window.windowHandle()->installEventFilter(this);
}

WindowFrameWatch::~WindowFrameWatch()
{
    if (connection_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// The answer comes as a change of the window's property, like any later
// announcement; none is waited for here.
void WindowFrameWatch::ask()
{
    if (!connection_)
        return;
    const auto [extents, supported, request] = Atoms<3>(
        connection_, {"_NET_FRAME_EXTENTS", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS"});
    // Stored before the request goes out, so that the answer is recognised when it comes.
    extents_ = extents;
    const xcb_window_t root = Root(connection_, id_);
    for (const std::uint32_t atom : Cardinals(connection_, root, supported, 1024))
        if (atom == request) {
            RequestFrameExtents(connection_, root, id_, request);
            break;
        }
}

std::optional<QMargins> WindowFrameWatch::frame() const
{
    if (!connection_ || extents_ == XCB_ATOM_NONE)
        return std::nullopt;
    const auto extents = Cardinals(connection_, id_, extents_, 4);
    if (extents.size() != 4)
        return std::nullopt;
    // Left, right, top and bottom.
    const auto pixels = [&](std::size_t side) { return static_cast<int>(extents[side]); };
    // The property's order differs from that of QMargins, which takes left, top, right, bottom:
    // {1, 2, 30, 4} becomes left 1, top 30, right 2, bottom 4.
    return QMargins(pixels(0), pixels(2), pixels(1), pixels(3));
}

QMargins LogicalFrame(const QMargins &pixels, qreal ratio)
{
    // For example, 37 pixels at ratio 1.25 are 29.6, which gives 30.
    const auto logical = [ratio](int side) { return int(std::ceil(side / ratio)); };
    return QMargins(logical(pixels.left()), logical(pixels.top()), logical(pixels.right()),
                    logical(pixels.bottom()));
}

// Qt hands every X event to the native event filters before it handles it.
bool WindowFrameWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (settled_ || extents_ == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->window == id_ && change->atom == extents_ &&
        change->state == XCB_PROPERTY_NEW_VALUE)
        if (const auto told = frame()) {
            known_ = true;
            emit this->told(*told);
            // While the window is not yet exposed, later announcements are still told.
            settled_ = window_.windowHandle()->isExposed();
        }
    // False lets Qt go on handling the event.
    return false;
}

// Shown on the screen with the frame told before, the window is placed.
bool WindowFrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Expose events also come when a window stops being exposed, hence the second check. Without a
    // known frame the watch stays open, so a first frame that comes late is still told.
    if (event->type() == QEvent::Expose && known_ && window_.windowHandle()->isExposed())
        settled_ = true;
    return QObject::eventFilter(watched, event);
}
