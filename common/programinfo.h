#pragma once

// What each program says about itself: the --version text with its copyright
// and licence, and the line that ends every --help. The window programs
// answer --help and --version before they open a display, so both work on a
// terminal without one.

#include <QString>

#include <optional>

namespace Raveridizi {

// "PROGRAM VERSION", then the copyright and licence lines, each ended by LF.
QString versionText(const QString &program);

// The last line of every --help: where to report bugs, ended by LF.
QString bugReportLine();

// For a window program: when its first argument is -h or --help, prints
// `help` and the bug-report line; when it is -v or --version, the version
// text; either on standard output. The exit status then (0, or 1 when the
// output could not be written), else nothing: the program goes on, and
// ignores other arguments as before.
std::optional<int> answerInformationOption(int argc, char **argv, const QString &program, const QString &help);

} // namespace Raveridizi
