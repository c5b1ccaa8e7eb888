#include "x11platform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace Raveridizi {

namespace {

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t *connection, std::string_view name)
{
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Watches the X events from the moment it is made until it is destroyed.
class XcbEventWatcher final : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit XcbEventWatcher(std::function<void()> eventHandled)
        : m_eventHandled(std::move(eventHandled))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~XcbEventWatcher() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    // The event is seen before Qt handles it: the call comes after, once for
    // all the events that arrive together.
    bool nativeEventFilter(const QByteArray &eventType, void *, qintptr *) override
    {
        if (eventType == "xcb_generic_event_t" && !m_queued) {
            m_queued = true;
            QMetaObject::invokeMethod(this, [this] {
                m_queued = false;
                m_eventHandled();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_eventHandled;
    bool m_queued = false;
};

} // namespace

std::unique_ptr<X11Platform> X11Platform::create()
{
    // Other platforms may answer the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    return std::unique_ptr<X11Platform>(new X11Platform(x11->connection()));
}

X11Platform::X11Platform(xcb_connection_t *connection)
    : m_connection(connection)
{
}

// _NET_WM_STATE_SKIP_TASKBAR is added to the states the window holds, once.
// Qt merges its own states into what the property holds when it maps the
// window, and the window manager drops the property when the window is
// withdrawn: hence every showing.
void X11Platform::keepOffTaskbar(QWindow &window)
{
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = atomNamed(m_connection, "_NET_WM_STATE");
    const xcb_atom_t skip = atomNamed(m_connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;
    const ReplyPointer<xcb_get_property_reply_t> held(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (held && held->type == XCB_ATOM_ATOM && held->format == 32) {
        const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(held.get()));
        const int count = xcb_get_property_value_length(held.get()) / int(sizeof(xcb_atom_t));
        if (std::find(atoms, atoms + count, skip) != atoms + count)
            return;
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(m_connection);
}

// Reparenting into the frame and _NET_FRAME_EXTENTS come as X events.
std::unique_ptr<QObject> X11Platform::watchWindowSystemEvents(std::function<void()> eventHandled)
{
    return std::make_unique<XcbEventWatcher>(std::move(eventHandled));
}

QPoint X11Platform::screenPosition(const QWidget &window)
{
    if (!window.internalWinId())
        return PlainPlatform::screenPosition(window);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const ReplyPointer<xcb_translate_coordinates_reply_t> reply(
        xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, xcb_window_t(window.internalWinId()), root, 0, 0),
            nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : PlainPlatform::screenPosition(window);
}

} // namespace Raveridizi
