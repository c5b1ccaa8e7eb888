#include "commandline.h"

#include "settings.h"
#include "wordfile.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

using Action = CommandLine::Action;

struct Command
{
    QString name;
    Action action;
    QString syntax; // after the name, as the usage line shows it
    QString summary;
};

const Command commands[] = {
    { u"check"_s, Action::Check, u"[--all] [--file FILE] WORD"_s, u"whether WORD is in the word list"_s },
    { u"define"_s, Action::Define, u"[--markup] WORD"_s, u"WORD's definition from the dictionary service or WordNet"_s },
    { u"extract"_s, Action::Extract, u"[FILE]"_s, u"the definition text of a saved answer"_s },
};

QString overallDescription()
{
    QString text = u"Checks words against a word-game list and looks up their definitions.\n\n"
                   "Commands:\n"_s;
    for (const Command &command : commands)
        text += u"  %1 %2\n      %3\n"_s.arg(command.name, command.syntax, command.summary);
    return text + u"\nRun '%1 COMMAND --help' for a command's options."_s.arg(CommandLine::programName);
}

QString descriptionOf(const Command &command)
{
    switch (command.action) {
    case Action::Check:
        return u"Checks WORD against the word list as the window does and prints what its result\n"
               "list would hold, one item a line: WORD in capitals when the list holds it, then,\n"
               "with --all, every other line that contains WORD, as the file writes it.\n\n"
               "Exit status: 0 when WORD is in the word list, 1 when it is not, 2 on an error."_s;
    case Action::Define:
        return u"Looks up WORD's definition as the window does and prints the definition text as\n"
               "the window shows it, each paragraph ended by CR LF CR LF. The source, the\n"
               "service's host and its key are read from %1: the dictionary\n"
               "service when DefinitionServiceKey is set, the installed WordNet database\n"
               "otherwise (DefinitionSource=service or wordnet chooses one outright). --markup\n"
               "needs the service.\n\n"
               "Exit status: 0 when the answer holds a definition, 1 when it holds none, 2 on an\n"
               "error."_s.arg(Settings::defaultFileName());
    case Action::Extract:
    default:
        return u"Prints the definition text of a saved answer of the dictionary service, as\n"
               "define does.\n\n"
               "Exit status: 0 when the answer holds a definition, 1 when it holds none, 2 when\n"
               "it cannot be read or is not well-formed XML."_s;
    }
}

QCommandLineOption helpOption()
{
    return QCommandLineOption({ u"h"_s, u"help"_s }, u"Displays this help."_s);
}

CommandLine shown(Action action, const QString &text)
{
    CommandLine line;
    line.action = action;
    line.text = text;
    return line;
}

// The parser would name the program after QCoreApplication, which a check
// does without, so the usage line is our own. The description is made only
// here: define's looks up the settings file's name.
CommandLine help(QCommandLineParser &parser, const QString &description, const QString &syntax)
{
    parser.setApplicationDescription(description);
    const QString text = parser.helpText();
    return shown(Action::ShowHelp, u"Usage: %1 %2\n"_s.arg(CommandLine::programName, syntax)
                                       + text.sliced(text.indexOf(u'\n') + 1));
}

CommandLine usageError(const QString &message, const QString &helpCommand)
{
    return shown(Action::UsageError, u"%1: %2\nTry '%3 --help' for more information.\n"_s.arg(
                                         CommandLine::programName, message, helpCommand));
}

CommandLine parseCommand(const Command &command, const QString &program, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    const QCommandLineOption all(u"all"_s, u"Also list every other line that contains WORD."_s);
    const QCommandLineOption file(u"file"_s,
                                  u"The word list to read (default: %1 in the current folder)."_s.arg(
                                      WordFile::defaultFileName()),
                                  u"FILE"_s);
    const QCommandLineOption markup(u"markup"_s, u"Print the answer's markup instead of the definition text."_s);
    parser.addOption(helpOpt);
    if (command.action == Action::Check) {
        parser.addOption(all);
        parser.addOption(file);
        parser.addPositionalArgument(u"WORD"_s, u"The word to check; letter case does not matter."_s);
    } else if (command.action == Action::Define) {
        parser.addOption(markup);
        parser.addPositionalArgument(u"WORD"_s, u"The word to look up."_s);
    } else {
        parser.addPositionalArgument(u"FILE"_s, u"The saved answer; standard input when missing or -."_s,
                                     u"[FILE]"_s);
    }

    const QString helpCommand = CommandLine::programName + u' ' + command.name;
    if (!parser.parse(QStringList{ program } + arguments))
        return usageError(parser.errorText(), helpCommand);
    if (parser.isSet(helpOpt))
        return help(parser, descriptionOf(command), command.name + u' ' + command.syntax);

    const QStringList positional = parser.positionalArguments();
    const bool needsWord = command.action != Action::Extract;
    if (needsWord && positional.isEmpty())
        return usageError(u"Missing WORD."_s, helpCommand);
    if (positional.size() > 1)
        return usageError(u"Unexpected argument '%1'."_s.arg(positional.at(1)), helpCommand);

    CommandLine line;
    line.action = command.action;
    if (command.action == Action::Check) {
        line.word = positional.front();
        line.all = parser.isSet(all);
        line.fileName = parser.isSet(file) ? parser.value(file) : WordFile::defaultFileName();
    } else if (command.action == Action::Define) {
        line.word = positional.front();
        line.markup = parser.isSet(markup);
    } else {
        line.fileName = positional.value(0, u"-"_s);
    }
    return line;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    const QCommandLineOption version({ u"v"_s, u"version"_s }, u"Displays the version."_s);
    parser.addOption(helpOpt);
    parser.addOption(version);
    parser.addPositionalArgument(u"COMMAND"_s, u"check, define or extract."_s, u"COMMAND [ARGS]"_s);
    // From the command on, every argument is the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    if (!parser.parse(arguments))
        return usageError(parser.errorText(), programName);
    if (parser.isSet(helpOpt))
        return help(parser, overallDescription(), u"[options] COMMAND [ARGS]"_s);
    if (parser.isSet(version))
        return shown(Action::ShowVersion, u"%1 %2\n"_s.arg(programName, QStringLiteral(RAVERIDIZI_VERSION)));

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usageError(u"No command given."_s, programName);
    const QString name = rest.takeFirst();
    for (const Command &command : commands) {
        if (command.name == name)
            return parseCommand(command, arguments.value(0, programName), rest);
    }
    return usageError(u"Unknown command '%1'."_s.arg(name), programName);
}

} // namespace Raveridizi
