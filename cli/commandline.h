#pragma once

// The command line of raveridizi-cli, read into what to do:
//
//   raveridizi-cli check [--all] [--file FILE] WORD
//   raveridizi-cli judge [--file FILE] [--each] WORD...
//   raveridizi-cli search [--file FILE] PATTERN
//   raveridizi-cli anagram [--file FILE] [--sub] RACK
//   raveridizi-cli hooks [--file FILE] WORD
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
    enum class Action { Check, Judge, Search, Anagram, Hooks, Define, Extract, ShowHelp, ShowVersion, UsageError };

    static inline const QString programName = QStringLiteral("raveridizi-cli");

    // `arguments` as main() received them, the program's path first.
    static CommandLine parse(const QStringList &arguments);
    static CommandLine parse(int argc, char *argv[]);
    // A usage error's text: the message, then where to find the help of
    // `command` (empty: the program's).
    static QString usageErrorText(const QString &message, const QString &command = {});

    Action action = Action::UsageError;
    QString word;        // check, hooks, define; search: the pattern; anagram: the rack
    QStringList words;   // judge ("-" is standard input)
    // The word list's --file, empty when not given; extract: the answer ("-"
    // is standard input).
    QString fileName;
    bool all = false;    // check --all: every line that contains the word, too
    bool each = false;   // judge --each: a verdict for each word
    bool subsets = false; // anagram --sub: words made of some of the rack
    bool markup = false; // define --markup: the answer's markup in place of the text
    QString text;        // the help, the version or the usage error, ready to print
};

} // namespace Raveridizi
