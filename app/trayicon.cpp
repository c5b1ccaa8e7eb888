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

void TrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != Trigger)
        return; // double clicks, the right and the middle button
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

void TrayIcon::deliverClick()
{
    if (!isVisible())
        return; // taken away while the button was down
    QMetaObject::invokeMethod(this, &TrayIcon::clicked, Qt::QueuedConnection);
}
