#pragma once

#include <QPoint>

class QWidget;

namespace Raveridizi {

// Where the window's client area stands on the screen, as the window system
// has it. On X11 Qt's own record can be wrong for a window that the window
// manager placed itself: some window managers report the place relative to
// their frame, and Qt takes it as it comes. Elsewhere Qt's record is used.
QPoint screenPosition(const QWidget *window);

} // namespace Raveridizi
