#pragma once

#include <QObject>

namespace Raveridizi {

// Application-wide events for the main window, both delivered from the event
// queue once the change is complete:
// - activated() when the program has become the active application;
// - minimized() when the program as a whole has been minimised: a window of
//   it has just been minimised and none of its windows is left on screen
//   unminimised (minimising only the markup window does not count).
class ApplicationEvents final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationEvents)

public:
    explicit ApplicationEvents(QObject *parent = nullptr);

Q_SIGNALS:
    void activated();
    void minimized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace Raveridizi
