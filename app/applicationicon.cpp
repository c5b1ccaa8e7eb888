#include "applicationicon.h"

QIcon applicationIcon()
{
    // The resources live in a static library: register them before use.
    Q_INIT_RESOURCE(app);
    QIcon icon;
    for (const int size : { 32, 64, 128 })
        icon.addFile(QStringLiteral(":/icons/raveridizi-%1.png").arg(size), QSize(size, size));
    return icon;
}
