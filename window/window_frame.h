#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame a window manager puts around a top-level window, in the
// window's logical pixels. Qt learns it only once the manager has framed a
// shown window, and may keep an earlier answer of none; on X11 it is read
// here from what the manager announces on the window itself.

// The frame as the window manager tells it now; nothing where it tells
// nothing (yet), or where there is no window manager.
std::optional<QMargins> WindowManagerFrame(const QWidget &window);

// Before the window is shown: asks the window manager for the frame it will
// put around the window, where it offers to tell, and waits a short while
// for its answer; gives the frame as told, or nothing.
std::optional<QMargins> AskForWindowManagerFrame(const QWidget &window);
