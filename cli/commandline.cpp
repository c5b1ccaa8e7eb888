#include "commandline.h"

#include "settings.h"
#include "wordfile.h"
#include "wordpattern.h"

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
    { u"judge"_s, Action::Judge, u"[--file FILE] [--each] WORD..."_s, u"whether every word of a play is valid"_s },
    { u"search"_s, Action::Search, u"[--file FILE] PATTERN"_s, u"the words that match PATTERN"_s },
    { u"anagram"_s, Action::Anagram, u"[--file FILE] [--sub] RACK"_s, u"the words a rack of tiles makes"_s },
    { u"hooks"_s, Action::Hooks, u"[--file FILE] WORD"_s, u"the letters that go before or after WORD"_s },
    { u"define"_s, Action::Define, u"[--markup] WORD"_s, u"WORD's definition from the dictionary service or WordNet"_s },
    { u"extract"_s, Action::Extract, u"[FILE]"_s, u"the definition text of a saved answer"_s },
};

QString overallDescription()
{
    QString text = u"Checks words against a word-game list, searches it and looks up definitions.\n\n"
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
    case Action::Judge:
        return u"Judges a play: prints VALID when every WORD is in the word list, INVALID when\n"
               "any is not, without saying which. A word is valid when check finds it. With no\n"
               "WORD, or with WORD -, the words are read from standard input, separated by\n"
               "white space. With --each, prints each word as given, a tab and its verdict.\n\n"
               "Exit status: 0 when every word is valid, 1 when any is not, 2 on an error."_s;
    case Action::Search:
        return u"Lists the lines of the word list that match PATTERN as a whole, in file order.\n"
               "  ?        any one letter\n"
               "  *        any run of letters, none included\n"
               "  [abc]    one of the letters listed; [a-e] a range; [^abc] one not listed\n"
               "Any other letter matches itself; letter case does not matter. Quote the\n"
               "pattern, as the shell would expand it.\n\n"
               "Exit status: 0 when a line matches, 1 when none does, 2 on an error."_s;
    case Action::Anagram:
        return u"Lists the lines of the word list that use exactly the letters of RACK, each ?\n"
               "standing for any one letter (a blank tile); with --sub, the lines of two letters\n"
               "or more made of some of them. Longest first, then in file order.\n\n"
               "Exit status: 0 when a line is found, 1 when none is, 2 on an error."_s;
    case Action::Hooks:
        return u"Prints one line: the letters that make a word put before WORD, WORD in\n"
               "capitals, and the letters that make a word put after it; - when there is none.\n\n"
               "Exit status: 0 when WORD is in the word list, 1 when it is not (the hooks are\n"
               "printed either way), 2 on an error."_s;
    case Action::Define:
        return u"Looks up WORD's definition as the window does and prints the definition text as\n"
               "the window shows it, each paragraph ended by CR LF CR LF. The source, the\n"
               "service's host and its key are read from %1: the dictionary\n"
               "service when DefinitionServiceKey is set, otherwise the DICT server that\n"
               "DictServer names (when it names one), then the installed WordNet database, then\n"
               "GCIDE for a word neither has (DefinitionSource=service, dict, wordnet or gcide\n"
               "chooses one outright). Every sense is printed. --markup needs the service.\n\n"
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

CommandLine usageError(const QString &message, const QString &command = {})
{
    return shown(Action::UsageError, CommandLine::usageErrorText(message, command));
}

CommandLine parseCommand(const Command &command, const QString &program, const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    const QCommandLineOption all(u"all"_s, u"Also list every other line that contains WORD."_s);
    const QCommandLineOption file(u"file"_s,
                                  u"The word list to read (default: %1 in the current folder, else\n"
                                  "the installed one, share/raveridizi/%1 in a data folder)."_s.arg(
                                      WordFile::defaultFileName()),
                                  u"FILE"_s);
    const QCommandLineOption each(u"each"_s, u"Print a verdict for each word."_s);
    const QCommandLineOption sub(u"sub"_s, u"Also list the words made of some of the rack."_s);
    const QCommandLineOption markup(u"markup"_s, u"Print the answer's markup instead of the definition text."_s);
    parser.addOption(helpOpt);
    const bool readsWordList = command.action != Action::Define && command.action != Action::Extract;
    if (readsWordList)
        parser.addOption(file);
    if (command.action == Action::Check) {
        parser.addOption(all);
        parser.addPositionalArgument(u"WORD"_s, u"The word to check; letter case does not matter."_s);
    } else if (command.action == Action::Judge) {
        parser.addOption(each);
        parser.addPositionalArgument(u"WORD"_s, u"The words of the play; - or none: standard input."_s,
                                     u"WORD..."_s);
    } else if (command.action == Action::Search) {
        parser.addPositionalArgument(u"PATTERN"_s, u"The pattern, such as '??a?e' or '*zz*'."_s);
    } else if (command.action == Action::Anagram) {
        parser.addOption(sub);
        parser.addPositionalArgument(u"RACK"_s, u"The tiles, ? for a blank."_s);
    } else if (command.action == Action::Hooks) {
        parser.addPositionalArgument(u"WORD"_s, u"The word to hook onto."_s);
    } else if (command.action == Action::Define) {
        parser.addOption(markup);
        parser.addPositionalArgument(u"WORD"_s, u"The word to look up."_s);
    } else {
        parser.addPositionalArgument(u"FILE"_s, u"The saved answer; standard input when missing or -."_s,
                                     u"[FILE]"_s);
    }

    const QString &helpCommand = command.name;
    if (!parser.parse(QStringList{ program } + arguments))
        return usageError(parser.errorText(), helpCommand);
    if (parser.isSet(helpOpt))
        return help(parser, descriptionOf(command), command.name + u' ' + command.syntax);

    const QStringList positional = parser.positionalArguments();
    const QString wanted = command.action == Action::Search    ? u"PATTERN"_s
                           : command.action == Action::Anagram ? u"RACK"_s
                                                               : u"WORD"_s;
    const bool needsOne = command.action != Action::Extract && command.action != Action::Judge;
    if (needsOne && positional.isEmpty())
        return usageError(u"Missing %1."_s.arg(wanted), helpCommand);
    if (command.action != Action::Judge && positional.size() > 1)
        return usageError(u"Unexpected argument '%1'."_s.arg(positional.at(1)), helpCommand);
    if ((command.action == Action::Anagram || command.action == Action::Hooks) && positional.front().isEmpty())
        return usageError(u"Empty %1."_s.arg(wanted), helpCommand);
    if (command.action == Action::Search) {
        try {
            WordPattern pattern(positional.front());
        } catch (const PatternError &error) {
            return usageError(error.message(), helpCommand);
        }
    }

    CommandLine line;
    line.action = command.action;
    if (readsWordList)
        line.fileName = parser.value(file);
    if (command.action == Action::Extract)
        line.fileName = positional.value(0, u"-"_s);
    else if (command.action == Action::Judge)
        line.words = positional.isEmpty() ? QStringList{ u"-"_s } : positional;
    else
        line.word = positional.front();
    line.all = command.action == Action::Check && parser.isSet(all);
    line.each = command.action == Action::Judge && parser.isSet(each);
    line.subsets = command.action == Action::Anagram && parser.isSet(sub);
    line.markup = command.action == Action::Define && parser.isSet(markup);
    return line;
}

} // namespace

QString CommandLine::usageErrorText(const QString &message, const QString &command)
{
    const QString helpCommand = command.isEmpty() ? programName : programName + u' ' + command;
    return u"%1: %2\nTry '%3 --help' for more information.\n"_s.arg(programName, message, helpCommand);
}

CommandLine CommandLine::parse(int argc, char *argv[])
{
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = helpOption();
    const QCommandLineOption version({ u"v"_s, u"version"_s }, u"Displays the version."_s);
    parser.addOption(helpOpt);
    parser.addOption(version);
    parser.addPositionalArgument(u"COMMAND"_s, u"check, judge, search, anagram, hooks, define or extract."_s,
                                 u"COMMAND [ARGS]"_s);
    // From the command on, every argument is the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(helpOpt))
        return help(parser, overallDescription(), u"[options] COMMAND [ARGS]"_s);
    if (parser.isSet(version))
        return shown(Action::ShowVersion, u"%1 %2\n"_s.arg(programName, QStringLiteral(RAVERIDIZI_VERSION)));

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return usageError(u"No command given."_s);
    const QString name = rest.takeFirst();
    for (const Command &command : commands) {
        if (command.name == name)
            return parseCommand(command, arguments.value(0, programName), rest);
    }
    return usageError(u"Unknown command '%1'."_s.arg(name));
}

} // namespace Raveridizi
