#pragma once

// What a command leaves for the terminal: its standard output, the text for
// standard error and the exit status. Each output is written in one go at the
// end, so a check that lists 100,000 words costs one write, not one a line.

#include <QByteArray>

#include <functional>

namespace Raveridizi {

struct Outcome
{
    enum Status : int { Success = 0, NotFound = 1, Failure = 2 };

    QByteArray output;
    QByteArray errorOutput;
    int status = Success;

    // Runs `command` on a new outcome. An error it throws ends it: the
    // message as raised goes to standard error, after the program's name as
    // Unix tools do, and the status is Failure; its output so far stays.
    static Outcome of(const std::function<void(Outcome &)> &command);

    // Writes both outputs and returns the exit status; when the output cannot
    // be written, that is said on standard error and the status is Failure.
    int deliver() const;
};

} // namespace Raveridizi
