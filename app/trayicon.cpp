#include "trayicon.h"

#include "applicationicon.h"

#include <QApplication>
#include <QMouseEvent>

TrayIcon::TrayIcon(const QString &title, QObject *parent)
    : QSystemTrayIcon(applicationIcon(), parent)
{
    setToolTip(title.left(maxToolTipLength));
    connect(this, &QSystemTrayIcon::activated, this, &TrayIcon::onActivated);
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
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        arm(); // the button is still down: wait for its release
    else
        deliverClick();
}

// The release goes to the icon's window, which Qt keeps to itself: watch for
// it application-wide, only while a click is armed.
void TrayIcon::arm()
{
    if (m_armed)
        return;
    m_armed = true;
    qApp->installEventFilter(this);
}

void TrayIcon::disarm()
{
    m_armed = false;
    qApp->removeEventFilter(this);
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (m_armed && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        disarm();
        deliverClick();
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
