#include "input.h"

#include "wordfile.h"

#include <cerrno>

#include <unistd.h>

namespace Raveridizi {

QByteArray readAll(int fd)
{
    // How much each read takes: the size of a large answer's piece, no more.
    constexpr qsizetype readSize = 64 * 1024;
    QByteArray bytes;
    char buffer[readSize];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return bytes;
        if (count < 0 && errno != EINTR)
            throw InOutError::fromErrno(errno);
        if (count > 0)
            bytes.append(buffer, count);
    }
}

} // namespace Raveridizi
