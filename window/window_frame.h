#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <cstdint>
#include <optional>

class QWidget;

// The frame a window manager puts around a top-level window, in the
// screen's own pixels, told while the window is being placed. On X11
// the manager announces it on the window itself; the watch asks for it
// before the window is mapped, where the manager offers to tell it then,
// and takes every announcement as an event as it comes, never waiting on
// the X server. Once the window shows on the screen with a frame known,
// it is placed: a frame announced later (none while full screen, another
// for another theme) is not told, and the window stays where it is. Elsewhere
// it tells nothing.
// A frame in the logical pixels of a screen at `ratio`, rounded up, so
// that a window placed with it has all of its frame on the screen. A window
// about to stand on another screen, as on a projector beside a laptop at
// another scale, takes the ratio of the screen it goes to.
QMargins LogicalFrame(const QMargins &pixels, qreal ratio);

class WindowFrameWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Made once the window has its native window, before it is shown.
    explicit WindowFrameWatch(QWidget &window);
    ~WindowFrameWatch() override;

    // Asks the window manager for the frame, where it offers to tell it
    // before the window is mapped.
    void ask();
    // The frame as the window manager tells it now; nothing where it tells
    // nothing (yet), or where there is no window manager.
    std::optional<QMargins> frame() const;
    // The window is placed for good, whatever the window manager tells later.
    void settle() { settled_ = true; }

signals:
    void told(QMargins frame);

protected:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    struct xcb_connection_t *connection_ = nullptr;
    std::uint32_t id_ = 0;
    std::uint32_t extents_ = 0; // the atom the frame is announced with
    bool known_ = false;        // whether a frame has been told
    bool settled_ = false;
};
