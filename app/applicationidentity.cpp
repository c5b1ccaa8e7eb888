#include "applicationidentity.h"

#include <QGuiApplication>

namespace Raveridizi {

// No display name: Qt would append it to every window's caption.
void setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("Raveridizi"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RAVERIDIZI_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("raveridizi"));
}

} // namespace Raveridizi
