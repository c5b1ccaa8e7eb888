#pragma once

// Reading what a command is given whole: a saved answer, or the words of a
// play on standard input.

#include <QByteArray>

namespace Raveridizi {

// Every byte left to read from `fd`, which stays open; a failure throws the
// word file's InOutError, with its messages.
QByteArray readAll(int fd);

} // namespace Raveridizi
