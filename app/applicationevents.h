#pragma once

#include <QObject>

// Application-wide events for the main window: activated() once the program
// has become the active application, delivered from the event queue after the
// activation has completed.
class ApplicationEvents final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationEvents)

public:
    explicit ApplicationEvents(QObject *parent = nullptr);

Q_SIGNALS:
    void activated();
};
