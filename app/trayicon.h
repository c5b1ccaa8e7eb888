#pragma once

// The icon in the desktop's system tray that stands for the hidden main
// window: the application icon, the given title as its tooltip (cut to 127
// characters), no menu and no messages. It reports one thing, a left click, as
// clicked().
//
// A click is a press and a release of the left button: the press arms it and
// the release delivers it, so holding the button down on the icon does nothing
// yet. Qt reports the press on X11 (its XEmbed tray icon says Trigger as the
// button goes down) but the release elsewhere (Windows, the D-Bus tray, where
// Trigger already means a whole click); both end in one clicked(). A double
// click gives one clicked(), and the right and the middle button do nothing.
// clicked() arrives from the event queue, once the mouse event is over, since
// what it runs may remove the icon's window.
//
// A tray that restarts gets the icon back by itself: Qt's X11 platform watches
// the tray manager's selection and docks the icon, in a new window, with the
// new tray; an icon shown while there is no tray appears once one starts.

#include <QSystemTrayIcon>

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
    void arm();
    void disarm();
    void deliverClick();

    bool m_armed = false;
    bool m_clickPending = false;
};
