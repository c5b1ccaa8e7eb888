#include "applicationicon.h"

// The resources live in a static library: registered before use, from the
// global namespace, where Q_INIT_RESOURCE must stand.
static void initResources()
{
    Q_INIT_RESOURCE(app);
}

namespace Raveridizi {

QIcon applicationIcon()
{
    initResources();
    QIcon icon;
    for (const int size : { 32, 64, 128 })
        icon.addFile(QStringLiteral(":/icons/raveridizi-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Raveridizi
