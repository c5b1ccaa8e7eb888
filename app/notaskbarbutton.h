#pragma once

#include <QObject>

class QWidget;

namespace Raveridizi {

// Keeps a window off the taskbar: the program has one taskbar button, the
// main window's. The window system is asked at each showing, once the native
// window is made and before it is mapped (PlatformNativeInterface).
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

} // namespace Raveridizi
