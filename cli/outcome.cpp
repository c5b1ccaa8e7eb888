#include "outcome.h"

#include "commandline.h"
#include "error.h"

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

Outcome Outcome::of(const std::function<void(Outcome &)> &command)
{
    Outcome outcome;
    try {
        command(outcome);
    } catch (const std::exception &error) {
        // The window's box adds a full stop after a letter or digit; here that
        // would stick a stray "." to a quoted path or to the parse error's
        // excerpt.
        outcome.errorOutput = (CommandLine::programName + QStringLiteral(": ") + innermostMessage(error) + u'\n').toUtf8();
        outcome.status = Failure;
    }
    return outcome;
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
