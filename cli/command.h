#pragma once

// A command of raveridizi-cli as its row in the command table
// (commandtable.cpp) describes it: the name, what --help says, the options,
// the operands and the handler. The command line is read against the table
// (commandline.h), and the handler of the chosen row runs on what was read.
// Adding a command is adding a row and its handler.

#include "errors.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace Raveridizi {

struct CommandLine;
struct Outcome;

struct CommandOption
{
    QString name;        // without the leading "--"
    QString description;
    QString valueName;   // empty: a switch that takes no value
};

struct Operands
{
    enum class Count {
        One,          // exactly one
        OneNotEmpty,  // exactly one, and not the empty text
        Optional,     // none or one
        Any,          // none or more
        None,         // no operands at all
    };

    QString name;        // as the usage line shows it: WORD, RACK, FILE
    QString description;
    Count count = Count::One;
};

// Runs the command on what the command line says into `outcome`; the
// command's error is thrown (UsageError for a fault in the command line).
using CommandHandler = void (*)(const CommandLine &line, Outcome &outcome);

struct Command
{
    QString name;
    QString summary;            // one line, for the overall --help
    QString (*description)();   // the command's own --help text; made only when asked for
    std::vector<CommandOption> options;
    Operands operands;
    CommandHandler handler;
};

// A fault in the command line that only the command sees (an unreadable
// pattern, no words to judge): shown as a usage error of that command.
class UsageError : public Error
{
public:
    using Error::Error;
};

// The table, in the order --help lists it.
std::span<const Command> commandTable();

} // namespace Raveridizi
