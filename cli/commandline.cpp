/*
 * Reads the arguments into a CommandLine and then acts on it. parse() works in two passes: the
 * first takes the program's own options and stops at the command name, the second, parseCommand(),
 * reads what follows against the options and operand rule of the chosen row. Neither pass prints
 * or exits: help, version and usage errors come back as a CommandLine whose action and text say
 * what to print. run() then puts that text on one of the outcome's two streams, or calls the row's
 * handler.
 */
#include "commandline.h"

#include "outcome.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

using Action = CommandLine::Action;
using Count = Operands::Count;

QString overallDescription()
{
    QString text = u"Checks words against a word-game list, searches it and looks up definitions.\n\n"
                   "Commands:\n"_s;
    for (const Command &command : commandTable())
        text += u"  %1 %2\n      %3\n"_s.arg(command.name, usageSyntax(command), command.summary);
    // arg() binds tighter than +, so only this closing literal is substituted; a percent sign in a
    // row's syntax or summary, already part of `text`, stays as it is.
    return text + u"\nEvery line printed ends in LF; define --crlf and extract --crlf print the\n"
                  "window's CR LF text byte for byte.\n\n"
                  "Run '%1 COMMAND --help' for a command's options."_s.arg(CommandLine::programName);
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({ u"h"_s, u"help"_s }, u"Displays this help."_s);
}

CommandLine shown(Action action, const QString &text, const Command *command = nullptr)
{
    CommandLine line;
    line.action = action;
    line.command = command;
    line.text = text;
    return line;
}

// The parser would name the program after QCoreApplication, which a check
// does without, so the usage line is our own.
CommandLine help(QCommandLineParser &parser, const QString &description, const QString &syntax,
                 const Command *command = nullptr)
{
    parser.setApplicationDescription(description);
    // The description must be set before this call, which builds the text from it. The first line,
    // the parser's own usage line, is cut off up to and including its LF and replaced.
    const QString text = parser.helpText();
    return shown(Action::ShowHelp,
                 u"Usage: %1 %2\n"_s.arg(CommandLine::programName, syntax) + text.sliced(text.indexOf(u'\n') + 1),
                 command);
}

CommandLine usageError(const QString &message, const Command *command = nullptr)
{
    return shown(Action::UsageError, CommandLine::usageErrorText(message, command ? command->name : QString()),
                 command);
}

// What the operands given break of the command's rule, or empty.
QString operandFault(const Operands &operands, const QStringList &given)
{
    // The order of the tests matters. A missing operand is refused first, so front() in the last
    // test has an element to read. Count::None comes before the size test so that the first
    // argument is named, not the second. With Count::One and the operands a and b, the size test
    // names b.
    const bool one = operands.count == Count::One || operands.count == Count::OneNotEmpty;
    if (one && given.isEmpty())
        return u"Missing %1."_s.arg(operands.name);
    if (operands.count == Count::None && !given.isEmpty())
        return u"Unexpected argument '%1'."_s.arg(given.front());
    if (operands.count != Count::Any && given.size() > 1)
        return u"Unexpected argument '%1'."_s.arg(given.at(1));
    if (operands.count == Count::OneNotEmpty && given.front().isEmpty())
        return u"Empty %1."_s.arg(operands.name);
    return {};
}

// `arguments`: the whole line; `own`: the command's arguments, after its name.
CommandLine parseCommand(const Command &command, const QStringList &arguments, const QStringList &own)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    parser.addOption(helpOpt);
    for (const CommandOption &option : command.options)
        parser.addOption(QCommandLineOption(option.name, option.description, option.valueName));
    const Operands &operands = command.operands;
    if (operands.count != Count::None)
        parser.addPositionalArgument(operands.name, operands.description, operandSyntax(operands));

    // The parser skips the first entry as the program's name, so one is put before the command's
    // own arguments. This parser keeps the default mode, in which options may follow operands: in
    // `judge cat --each`, --each is still an option.
    if (!parser.parse(QStringList{ arguments.front() } + own))
        return usageError(parser.errorText(), &command);
    // Tested before the operands, so `check --help` shows the help instead of complaining about a
    // missing WORD. An unknown option beside --help has already failed above.
    if (parser.isSet(helpOpt))
        return help(parser, command.description(), command.name + u' ' + usageSyntax(command), &command);

    CommandLine line;
    line.operands = parser.positionalArguments();
    if (const QString fault = operandFault(operands, line.operands); !fault.isEmpty())
        return usageError(fault, &command);
    line.action = Action::Run;
    line.command = &command;
    line.arguments = arguments;
    // Only options that were given get an entry, so a switch counts as set by its key alone, with
    // a null string as value. For an option given twice, the parser returns the last value.
    for (const CommandOption &option : command.options) {
        // A switch has no value to ask for: newer Qt warns on standard error when asked.
        if (parser.isSet(option.name))
            line.options.insert(option.name, option.valueName.isEmpty() ? QString() : parser.value(option.name));
    }
    return line;
}

} // namespace

// Gives [FILE] for Optional, WORD... for Any, nothing for None and the bare name for the other
// two; that OneNotEmpty refuses the empty text does not show in the usage line.
QString operandSyntax(const Operands &operands)
{
    switch (operands.count) {
    case Count::Optional:
        return u'[' + operands.name + u']';
    case Count::Any:
        return operands.name + u"..."_s;
    case Count::None:
        return {};
    case Count::One:
    case Count::OneNotEmpty:
        break;
    }
    return operands.name;
}

QString usageSyntax(const Command &command)
{
    QString syntax;
    for (const CommandOption &option : command.options) {
        syntax += option.valueName.isEmpty() ? u"[--%1] "_s.arg(option.name)
                                             : u"[--%1 %2] "_s.arg(option.name, option.valueName);
    }
    // Each option adds a space after itself, which would be left dangling for a command without
    // operands; trimmed() removes it.
    return (syntax + operandSyntax(command.operands)).trimmed();
}

QString CommandLine::usageErrorText(const QString &message, const QString &command)
{
    const QString helpCommand = command.isEmpty() ? programName : programName + u' ' + command;
    // The three texts are filled in by one call, so a %1 that the user typed and the message
    // quotes is not replaced in turn.
    return u"%1: %2\nTry '%3 --help' for more information.\n"_s.arg(programName, message, helpCommand);
}

CommandLine CommandLine::parse(int argc, char *argv[])
{
    QStringList arguments;
    QByteArrayList rawArguments;
    for (int i = 0; i < argc; ++i) {
        rawArguments.append(QByteArray(argv[i]));
        arguments.append(QString::fromLocal8Bit(rawArguments.back()));
    }
    CommandLine line = parse(arguments);
    // Set after parsing, as parse() returns a new CommandLine, and for every action. The bytes are
    // kept because decoding to QString cannot be undone for text that is invalid in the local
    // encoding.
    line.rawArguments = rawArguments;
    return line;
}

CommandLine CommandLine::parse(const QStringList &given)
{
    // An empty list becomes the program's name alone, which ends in "No command given.";
    // parseCommand() relies on there being a first entry.
    const QStringList arguments = given.isEmpty() ? QStringList{ programName } : given;
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    const QCommandLineOption version({ u"v"_s, u"version"_s }, u"Displays the version."_s);
    parser.addOption(helpOpt);
    parser.addOption(version);
    QStringList names;
    for (const Command &command : commandTable())
        names << command.name;
    // Joins the names as "check, judge, ... or study."; names.back() needs the table to have at
    // least one row.
    parser.addPositionalArgument(u"COMMAND"_s,
                                 names.sliced(0, names.size() - 1).join(u", "_s) + u" or "_s + names.back() + u'.',
                                 u"COMMAND [ARGS]"_s);
    // From the command on, every argument is the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(helpOpt))
        return help(parser, overallDescription(), u"[options] COMMAND [ARGS]"_s);
    if (parser.isSet(version))
        return shown(Action::ShowVersion, u"%1 %2\n"_s.arg(programName, QStringLiteral(RAVERIDIZI_VERSION)));

    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usageError(u"No command given."_s);
    const QString &name = rest.front();
    for (const Command &command : commandTable()) {
        if (command.name == name)
            return parseCommand(command, arguments, rest.sliced(1));
    }
    return usageError(u"Unknown command '%1'."_s.arg(name));
}

Outcome CommandLine::run() const
{
    Outcome outcome;
    switch (action) {
    case Action::ShowHelp:
    case Action::ShowVersion:
        outcome.output = text.toUtf8();
        break;
    case Action::UsageError:
        outcome.errorOutput = text.toUtf8();
        outcome.status = Outcome::Failure;
        break;
    case Action::Run:
        // UsageError has to be caught inside the lambda, where the command's name is at hand for
        // the hint; other errors pass on to Outcome::of(). Output that the handler wrote before
        // throwing stays in `result`.
        outcome = Outcome::of([this](Outcome &result) {
            try {
                command->handler(*this, result);
            } catch (const UsageError &error) {
                result.errorOutput = usageErrorText(error.message(), command->name).toUtf8();
                result.status = Outcome::Failure;
            }
        });
        break;
    }
    return outcome;
}

} // namespace Raveridizi
