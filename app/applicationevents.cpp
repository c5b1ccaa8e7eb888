#include "applicationevents.h"

#include <QGuiApplication>

ApplicationEvents::ApplicationEvents(QObject *parent)
    : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    Q_EMIT activated();
            },
            Qt::QueuedConnection);
}
