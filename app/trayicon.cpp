#include "trayicon.h"

#include "applicationicon.h"

#include <QApplication>
#include <QMouseEvent>

namespace Raveridizi {

TrayIcon::TrayIcon(const QString &title, QObject *parent)
    : QSystemTrayIcon(applicationIcon(), parent)
{
    setToolTip(title.left(maxToolTipLength));
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
    // The press and the release go to the icon's window, which Qt keeps to
    // itself: they are seen application-wide.
    qApp->installEventFilter(this);
}

// A double click counts as a press as well: Qt on X11 takes a press on a
// freshly shown icon for the second half of a double click when it comes soon
// after the click on the icon shown before, at the same spot, and ignoring it
// would take a second click to restore. The pending click keeps a real double
// click to one.
void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != Trigger && reason != DoubleClick)
        return; // the right and the middle button
    if (m_pressUnderway)
        m_armed = true; // wait for the release
    else
        deliverClick();
}

// A press is under way from the moment it is sent until the event queue is
// next served, which is after it has been handled.
bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    const auto leftButton = [event] { return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton; };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!m_pressUnderway && leftButton()) {
            m_pressUnderway = true;
            QMetaObject::invokeMethod(this, [this] { m_pressUnderway = false; }, Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_armed && leftButton()) {
            m_armed = false;
            deliverClick();
        }
        break;
    default:
        break;
    }
    return QSystemTrayIcon::eventFilter(watched, event);
}

// Not when taken away while the button was down, nor twice before the first
// has arrived.
void TrayIcon::deliverClick()
{
    if (m_clickPending || !isVisible())
        return;
    m_clickPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_clickPending = false;
        Q_EMIT clicked();
    }, Qt::QueuedConnection);
}

} // namespace Raveridizi
