#include "applicationevents.h"

#include <QApplication>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace Raveridizi {

ApplicationEvents::ApplicationEvents(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    Q_EMIT activated();
            },
            Qt::QueuedConnection);
    qApp->installEventFilter(this);
}

// The program's own windows on screen: not tooltips, menus or the tray icon's
// window, which the window manager neither frames nor minimises.
static bool isOnScreenWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop
        && !(widget->windowFlags() & Qt::BypassWindowManagerHint);
}

bool ApplicationEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        const auto *widget = static_cast<QWidget *>(watched);
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool justMinimized = widget->isWindow() && widget->isMinimized()
            && !(change->oldState() & Qt::WindowMinimized) && isOnScreenWindow(widget);
        if (justMinimized) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const bool allMinimized = std::all_of(windows.cbegin(), windows.cend(), [](const QWidget *w) {
                return !isOnScreenWindow(w) || w->isMinimized();
            });
            if (allMinimized)
                QMetaObject::invokeMethod(this, &ApplicationEvents::minimized, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Raveridizi
