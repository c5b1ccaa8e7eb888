#pragma once

// The command line of raveridizi-cli, read against the command table
// (command.h):
//
//   raveridizi-cli COMMAND [OPTIONS] OPERANDS...
//   raveridizi-cli --help | --version      (and COMMAND --help)
//
// Reading it needs no QCoreApplication, so a check starts without one.

#include "command.h"

#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Raveridizi {

struct Outcome;

struct CommandLine
{
    enum class Action { Run, ShowHelp, ShowVersion, UsageError };

    static inline const QString programName = QStringLiteral("raveridizi-cli");

    // `arguments` as main() received them, the program's path first.
    static CommandLine parse(const QStringList &arguments);
    static CommandLine parse(int argc, char *argv[]);
    // A usage error's text: the message, then where to find the help of
    // `command` (empty: the program's).
    static QString usageErrorText(const QString &message, const QString &command = {});

    // Whether the option `name` was given, and its value (empty for a switch
    // or when it was not given).
    bool isSet(const QString &name) const { return options.contains(name); }
    QString value(const QString &name) const { return options.value(name); }
    // The one operand of a command that takes one; empty when none was given.
    QString operand() const { return operands.value(0); }

    // Does what the line says: runs the command's handler, or prints the
    // help, the version or the usage error.
    Outcome run() const;

    Action action = Action::UsageError;
    const Command *command = nullptr; // Run, and a command's --help or usage error
    QStringList arguments;            // as given, the program's path first
    QByteArrayList rawArguments;      // the same as main() received them, to hand on unchanged
    QStringList operands;
    QHash<QString, QString> options;  // by name, as given
    QString text;                     // the help, the version or the usage error, ready to print
};

// How the usage line shows a command's options and operands, after its name,
// and its operands alone.
QString usageSyntax(const Command &command);
QString operandSyntax(const Operands &operands);

} // namespace Raveridizi
