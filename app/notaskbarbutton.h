#pragma once

#include <QObject>

class QWidget;

// Keeps a window off the taskbar: the program has one taskbar button, the
// main window's. Qt has no call for it on X11, so each time the window is
// shown, before it is mapped, _NET_WM_STATE_SKIP_TASKBAR is added to its
// _NET_WM_STATE. Qt merges its own states into what the property holds when
// it maps the window, and the window manager drops the property when the
// window is withdrawn: hence every showing. Does nothing elsewhere than X11.
class NoTaskbarButton final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoTaskbarButton)

public:
    // Watches `window`, which also owns it.
    explicit NoTaskbarButton(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
