#include "outcome.h"

#include "commandline.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace Raveridizi {

static bool writeAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes = bytes.sliced(written);
    }
    return true;
}

int Outcome::deliver() const
{
    if (!writeAll(STDOUT_FILENO, output)) {
        const QByteArray reason(std::strerror(errno));
        writeAll(STDERR_FILENO, errorOutput + CommandLine::programName.toUtf8()
                                    + ": cannot write the output: " + reason + '\n');
        return Failure;
    }
    writeAll(STDERR_FILENO, errorOutput);
    return status;
}

} // namespace Raveridizi
