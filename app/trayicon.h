#pragma once

// The icon in the desktop's system tray that stands for the hidden main
// window: the application icon, the given title as its tooltip (cut to 127
// characters), no menu and no messages. It reports one thing, a left click, as
// clicked().
//
// A click is a press and a release of the left button: the press arms it and
// the release delivers it, so holding the button down on the icon does nothing
// yet. Qt's X11 tray icon is a window of the program's own: it says Trigger
// while it handles the press, and the release follows to the program. Where
// the desktop draws the icon itself (the D-Bus StatusNotifierItem tray of KDE
// and GNOME, or Windows), Trigger comes on its own, once the click is over,
// and no mouse event reaches the program: there it is the whole click. So a
// Trigger arms the click only while a press of the left button is being
// handled; whether the button is down (QGuiApplication::mouseButtons()) would
// not do, as that stays set when the window was hidden with the button held,
// and the click would then wait for a release that never comes. Both end in
// one clicked(). A double click gives one clicked(), and the right and the
// middle button do nothing. clicked() arrives from the event queue, once the
// mouse event is over, since what it runs may remove the icon's window.
//
// A tray that restarts gets the icon back by itself: Qt's X11 platform watches
// the tray manager's selection and docks the icon, in a new window, with the
// new tray; an icon shown while there is no tray appears once one starts. Over
// D-Bus, Qt registers the item again with a StatusNotifierWatcher that comes
// back on the bus. Which of the two Qt uses is settled as the icon is made: the
// D-Bus one when a watcher with a host is on the session bus then.

#include <QSystemTrayIcon>

namespace Raveridizi {

class TrayIcon final : public QSystemTrayIcon
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    explicit TrayIcon(const QString &title, QObject *parent = nullptr);

    static constexpr qsizetype maxToolTipLength = 127;

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void deliverClick();

    bool m_pressUnderway = false;
    bool m_armed = false;
    bool m_clickPending = false;
};

} // namespace Raveridizi
