#include "plainplatform.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace Raveridizi {

namespace {

// The window system has made the window maximised or full-screen (Qt reports
// it as a state change): it is asked back to normal once that change has been
// handled. A minimised window keeps that state.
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
        if (watched == &m_window && event->type() == QEvent::WindowStateChange
            && (m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            QMetaObject::invokeMethod(this, [this] {
                m_window.setWindowState(m_window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &m_window;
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
