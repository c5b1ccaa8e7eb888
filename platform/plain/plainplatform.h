#pragma once

#include "platformnativeinterface.h"

namespace Raveridizi {

// Qt alone: no taskbar hint and no window-system events to watch; the window
// state is kept by what Qt reports of it.
class PlainPlatform : public PlatformNativeInterface
{
public:
    PlainPlatform() = default;

    void keepOffTaskbar(QWindow &window) override;
    std::unique_ptr<QObject> watchWindowSystemEvents(std::function<void()> eventHandled) override;
    void keepNormalState(QWidget &window) override;
    QPoint screenPosition(const QWidget &window) override;
};

} // namespace Raveridizi
