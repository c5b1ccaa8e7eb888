#pragma once

#include "plain/plainplatform.h"

struct xcb_connection_t;

namespace Raveridizi {

// X11, through the connection Qt's xcb platform holds: the EWMH hints that Qt
// sets no call for, and the X events that bring a window's frame.
class X11Platform final : public PlainPlatform
{
public:
    // Nothing unless Qt runs on xcb with a live connection.
    static std::unique_ptr<X11Platform> create();

    void keepOffTaskbar(QWindow &window) override;
    std::unique_ptr<QObject> watchWindowSystemEvents(std::function<void()> eventHandled) override;
    QPoint screenPosition(const QWidget &window) override;

private:
    explicit X11Platform(xcb_connection_t *connection);

    xcb_connection_t *m_connection;
};

} // namespace Raveridizi
