#include "plainplatform.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace Raveridizi {

namespace {

// The window system has made the window maximised or full-screen (Qt reports
// it as a state change): it is asked back to normal once that change has been
// handled. A minimised window keeps that state.
//
// A Wayland compositor ends a program whose window, once maximised or made
// full-screen, does not take the size it was given, and a fixed-size window
// cannot; yet Qt's own title bar there offers maximise whatever the window's
// flags. So as soon as Qt asks for either state (before the compositor's
// answer comes) the window may take any size, and it is fixed at its size
// again once the window system reports it back in its normal state: it
// shows maximised for a moment, and the program lives on.
class NormalStateKeeper final : public QObject
{
public:
    explicit NormalStateKeeper(QWidget &window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show && !m_watchingWindow && m_window.windowHandle()) {
            m_watchingWindow = true;
            connect(m_window.windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
                if (state == Qt::WindowMaximized || state == Qt::WindowFullScreen)
                    letAnySize();
            });
        }
        if (event->type() == QEvent::WindowStateChange) {
            if (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                letAnySize();
                QMetaObject::invokeMethod(this, [this] {
                    m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
                }, Qt::QueuedConnection);
            } else if (event->spontaneous() && m_fixedSize.isValid()) {
                m_window.setFixedSize(std::exchange(m_fixedSize, QSize()));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void letAnySize()
    {
        // A minimised window asks for nothing else (nor does it come back).
        if (m_fixedSize.isValid() || m_window.minimumSize() != m_window.maximumSize()
            || (m_window.windowState() & Qt::WindowMinimized)) {
            return;
        }
        m_fixedSize = m_window.minimumSize();
        m_window.setMinimumSize(0, 0);
        m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    QWidget &m_window;
    bool m_watchingWindow = false;
    QSize m_fixedSize; // valid while the window may take any size
};

} // namespace

void PlainPlatform::keepOffTaskbar(QWindow &) {}

std::unique_ptr<QObject> PlainPlatform::watchWindowSystemEvents(std::function<void()>)
{
    return nullptr;
}

void PlainPlatform::keepNormalState(QWidget &window)
{
    new NormalStateKeeper(window);
}

QPoint PlainPlatform::screenPosition(const QWidget &window)
{
    return window.geometry().topLeft();
}

} // namespace Raveridizi
