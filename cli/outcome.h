#pragma once

// What a command leaves for the terminal: its standard output, the text for
// standard error and the exit status. The output is gathered and written in
// large pieces, so a check that lists 100,000 words costs one write, not one
// a line, and a command that prints as it goes holds no more than a piece.
//
// Terminal programs end lines in LF: the window's texts, which end theirs in
// CR LF, are converted on their way out (withLineFeeds), errors included.
// Text from outside (a dictionary, a server, a saved answer, a message that
// quotes one) loses its control characters on its way to the terminal
// (forTerminal): an escape sequence in a definition must not retitle the
// window, clear the screen or hide what follows.

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace Raveridizi {

struct Outcome
{
    enum Status : int { Success = 0, NotFound = 1, Failure = 2 };

    QByteArray output;
    QByteArray errorOutput;
    int status = Success;

    // Runs `command` on a new outcome. An error it throws ends it: the
    // message as raised (forTerminal), its line ends in LF, goes to standard error after
    // the program's name as Unix tools do, and the status is Failure; its
    // output so far stays.
    static Outcome of(const std::function<void(Outcome &)> &command);

    // Adds `bytes` to the output, writing out what it holds once that is
    // large.
    void write(QByteArrayView bytes);

    // Writes both outputs and returns the exit status; when the output cannot
    // be written, that is said on standard error and the status is Failure.
    int deliver();

private:
    bool flushOutput();

    int m_writeError = 0; // errno of a failed write of the output; 0: none
};

// `text` with each CR LF turned into LF.
QByteArray withLineFeeds(QByteArray text);

// `text` without its C0 and C1 control characters and DEL, but for tab, line
// feed and the carriage return of a CR LF.
QString forTerminal(QString text);

} // namespace Raveridizi
