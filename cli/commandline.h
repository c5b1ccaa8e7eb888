#pragma once

// The command line of raveridizi-cli, read into what to do:
//
//   raveridizi-cli check [--all] [--file FILE] WORD
//   raveridizi-cli define [--markup] WORD
//   raveridizi-cli extract [FILE]
//   raveridizi-cli --help | --version      (and COMMAND --help)
//
// Reading it needs no QCoreApplication, so a check starts without one.

#include <QString>
#include <QStringList>

namespace Raveridizi {

struct CommandLine
{
    enum class Action { Check, Define, Extract, ShowHelp, ShowVersion, UsageError };

    static inline const QString programName = QStringLiteral("raveridizi-cli");

    // `arguments` as main() received them, the program's path first.
    static CommandLine parse(const QStringList &arguments);

    Action action = Action::UsageError;
    QString word;        // check, define
    QString fileName;    // check: the word list; extract: the answer ("-" is standard input)
    bool all = false;    // check --all: every line that contains the word, too
    bool markup = false; // define --markup: the answer's markup in place of the text
    QString text;        // the help, the version or the usage error, ready to print
};

} // namespace Raveridizi
