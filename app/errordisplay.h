#pragma once

// The one place errors reach the user: a modal box with the stop icon, one OK
// button and the application title as caption. Every event handler of the main
// window is entered through guarded(), so no exception ever crosses a Qt frame:
// what escapes a handler is shown here and the program goes on.

#include <QString>

#include <exception>
#include <utility>

namespace Raveridizi {

// The text an error box shows for a message: a full stop is added when the
// text is not empty and its last character's code is above that of ".".
QString errorBoxText(const QString &message);

void showError(std::exception_ptr error);

template <typename Handler>
void guarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        showError(std::current_exception());
    }
}

} // namespace Raveridizi
