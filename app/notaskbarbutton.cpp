#include "notaskbarbutton.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

xcb_atom_t atomNamed(xcb_connection_t *connection, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Adds the state to those the window holds, once.
void skipTaskbar(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_atom_t state = atomNamed(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> held(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
        &std::free);
    if (held && held->type == XCB_ATOM_ATOM && held->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(held.get()));
        const int count = xcb_get_property_value_length(held.get()) / int(sizeof(xcb_atom_t));
        if (std::find(atoms, atoms + count, skip) != atoms + count)
            return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(connection);
}

} // namespace

NoTaskbarButton::NoTaskbarButton(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

// A window's show event comes after its native window is made and before it
// is mapped.
bool NoTaskbarButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
        const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        // Other platforms may answer too, without a connection.
        if (x11 && x11->connection() && QGuiApplication::platformName() == u"xcb")
            skipTaskbar(x11->connection(), xcb_window_t(m_window->winId()));
    }
    return QObject::eventFilter(watched, event);
}
