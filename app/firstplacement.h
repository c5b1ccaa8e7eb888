#pragma once

#include <QObject>

#include <memory>

class QWidget;

namespace Raveridizi {

// Centres a window on the desktop (the bounding rectangle of all screens) at
// its first showing, outer frame included, and never again. The outer size is
// known only once the window manager has framed the window: the window is
// centred by its client size when it is first shown, then once more by its
// frame as soon as the window system reports one. Watches the window through
// an event filter, like ApplicationEvents, and the window system's events
// (PlatformNativeInterface) until the frame is there.
class FirstPlacement final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FirstPlacement)

public:
    // Watches `window`, which also owns it.
    explicit FirstPlacement(QWidget *window);
    ~FirstPlacement() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeByFrame();
    void place();

    QWidget *m_window;
    enum class Placement { None, ByClientSize, ByFrame };
    Placement m_placement = Placement::None;
    std::unique_ptr<QObject> m_windowSystemEvents;
};

} // namespace Raveridizi
