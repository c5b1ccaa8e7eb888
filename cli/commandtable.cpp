// The commands of raveridizi-cli, one row each.
//
// define and extract need libcurl and the XML library, and study Qt SQL, with
// the dozens of libraries they load in turn; linked into raveridizi-cli,
// loading them would cost every check more than the check itself. So this
// file is built into two programs: raveridizi-cli-definitions
// (RAVERIDIZI_CLI_DEFINITIONS defined) has the handlers of define, extract and
// study; in raveridizi-cli, definitionsProgram() stands in for them and runs
// that program with the same arguments.

#include "command.h"
#include "commandline.h"
#include "definitionsprogram.h"
#include "searchoptions.h"
#include "settings.h"
#include "wordfile.h"
#include "wordlistcommands.h"
#include "wordpattern.h"

#ifdef RAVERIDIZI_CLI_DEFINITIONS
#include "definitioncommands.h"
#include "studycommands.h"
// Takes the address of the handler named in the row, which therefore has to be declared by one of
// the two headers included just above.
#define IN_DEFINITIONS_PROGRAM(handler) (&handler)
#else
// The argument is dropped by the preprocessor, so a row may name DefinitionCommands::define though
// nothing declares it in this build. The three rows that use the macro share this one function,
// which can tell them apart only by the CommandLine it receives.
#define IN_DEFINITIONS_PROGRAM(handler) (&runDefinitionsProgram)
#endif

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// Shared by check, judge and hooks, and by search and anagram through searchCommandOptions(), so
// --file reads the same in the help of each. The value name FILE is what makes it take a value.
CommandOption wordListOption()
{
    // The marker %1 stands twice in the text, and arg() replaces both with the one file name.
    return { u"file"_s,
             u"The word list to read (default: %1 in the current folder, else\n"
             "the installed one, share/raveridizi/%1 in a data folder)."_s.arg(WordFile::defaultFileName()),
             u"FILE"_s };
}

// The word list, then `own`, then the options of search and anagram.
std::vector<CommandOption> searchCommandOptions(std::vector<CommandOption> own)
{
    // The order here is the order in the usage line and the option list of the help. For anagram
    // it is --file, --sub, then the shared options; for search, whose `own` is empty, the shared
    // ones follow --file directly.
    std::vector<CommandOption> options{ wordListOption() };
    options.insert(options.end(), own.begin(), own.end());
    // Kept in a variable so that begin() and end() below belong to the same vector.
    const std::vector<CommandOption> shared = SearchOptions::declared();
    options.insert(options.end(), shared.begin(), shared.end());
    return options;
}

// Stands at namespace scope so that the help lambdas can use it without a capture; with a capture
// they would no longer convert to the plain function pointer that Command::description is. It ends
// in an empty line, so the exit status follows as a paragraph of its own.
const QString searchOptionsHelp = u"The other options keep only the words that meet every one of them; letter case\n"
                                  "does not matter. With --order probability, each line's probability is the\n"
                                  "number of ways to draw its letters from a 100-tile English bag with --blanks\n"
                                  "blanks; --limit then gives the likeliest words.\n\n"_s;

// The empty value name makes --crlf a switch. The handlers of define and extract look it up by
// this name as a string, so renaming it here alone would leave it without effect there.
CommandOption panelBytesOption()
{
    return { u"crlf"_s, u"Print the text byte for byte as the window's panel holds it,\nwith CR LF line ends."_s, {} };
}

// Built on the first call and not changed afterwards. CommandLine::command points at a row in
// here, so the vector must neither grow nor be rebuilt while the program runs.
const std::vector<Command> &table()
{
    // The fields of a row go by position: name, summary, description, options, operands, handler.
    // Swapping the name and the summary would still compile. The order of the rows is the order in
    // which the overall help lists them. Each description is a lambda, so its text is put together
    // only when that command's --help is asked for.
    static const std::vector<Command> commands = {
        { u"check"_s, u"whether WORD is in the word list"_s,
          [] {
              // Count::One asks for one operand but lets the empty text pass, so `check ""` gets
              // as far as the handler.
              return u"Checks WORD against the word list as the window does and prints what its result\n"
                     "list would hold, one item a line: WORD in capitals when the list holds it, then,\n"
                     "with --all, every other line that contains WORD, as the file writes it.\n\n"
                     "Exit status: 0 when WORD is in the word list, 1 when it is not, 2 on an error."_s;
          },
          { { u"all"_s, u"Also list every other line that contains WORD."_s, {} }, wordListOption() },
          { u"WORD"_s, u"The word to check; letter case does not matter."_s, Operands::Count::One },
          &WordListCommands::check },
        { u"judge"_s, u"whether every word of a play is valid"_s,
          [] {
              // Count::Any has no operand fault, so a line without words reaches the handler with
              // an empty list. The limit in the text comes from the constant itself and follows it
              // when it changes; define passes the same constant on for its words.
              return u"Judges a play: prints VALID when every WORD is in the word list, INVALID when\n"
                     "any is not, without saying which. A word is valid when check finds it. With no\n"
                     "WORD, or with WORD -, the words are read from standard input, separated by\n"
                     "white space, as they come: a word there may have up to %1 characters.\n"
                     "With --each, prints each word as given, a tab and its verdict.\n\n"
                     "Exit status: 0 when every word is valid, 1 when any is not, 2 on an error."_s.arg(
                         WordListCommands::longestInputWord);
          },
          { wordListOption(), { u"each"_s, u"Print a verdict for each word."_s, {} } },
          { u"WORD"_s, u"The words of the play; - or none: standard input."_s, Operands::Count::Any },
          &WordListCommands::judge },
        { u"search"_s, u"the words that match PATTERN"_s,
          [] {
              return u"Lists the lines of the word list that match PATTERN as a whole, in file order\n"
                     "unless --order says otherwise.\n"
                     "  ?        any one letter\n"
                     "  *        any run of letters, none included\n"
                     "  [abc]    one of the letters listed; [a-e] a range; [^abc] one not listed\n"
                     "Any other letter matches itself; letter case does not matter. A pattern has\n"
                     "at most %1 characters. Quote the pattern, as the shell would expand it.\n"
                     "With --order alphabetical, the words come by capitals; with probability, the\n"
                     "shortest first.\n\n"_s.arg(WordPattern::maximumLength)
                  + searchOptionsHelp + u"Exit status: 0 when a line matches, 1 when none does, 2 on an error."_s;
          },
          searchCommandOptions({}),
          { u"PATTERN"_s, u"The pattern, such as '??a?e' or '*zz*'."_s, Operands::Count::One },
          &WordListCommands::search },
        { u"anagram"_s, u"the words a rack of tiles makes"_s,
          [] {
              // Without --sub, the rack ca? stands for words of three letters such as CAT; with
              // it, also for shorter ones such as AT, the blank being the T. Count::OneNotEmpty
              // refuses `anagram ""` with "Empty RACK." before the handler runs.
              return u"Lists the lines of the word list that use every tile of RACK; with --sub, the\n"
                     "lines of two letters or more made of some of them. Longest first, then in file\n"
                     "order unless --order says otherwise.\n"
                     "  ?        a blank: any one letter\n"
                     "  [abc]    one tile that is one of the letters listed; [a-e] a range;\n"
                     "           [^abc] one that is none of them\n"
                     "  *        any number of further letters\n"
                     "Quote the rack, as the shell would expand it.\n\n"_s
                  + searchOptionsHelp + u"Exit status: 0 when a line is found, 1 when none is, 2 on an error."_s;
          },
          searchCommandOptions({ { u"sub"_s, u"Also list the words made of some of the rack."_s, {} } }),
          { u"RACK"_s, u"The tiles: letters, ? for a blank, [..] and *."_s, Operands::Count::OneNotEmpty },
          &WordListCommands::anagram },
        { u"hooks"_s, u"the letters that go before or after WORD"_s,
          [] {
              // An empty WORD is refused here, unlike in check: the row says OneNotEmpty, so
              // operandFault() answers "Empty WORD." and the handler is not called.
              return u"Prints one line: the letters that make a word put before WORD, WORD in\n"
                     "capitals, and the letters that make a word put after it; - when there is none.\n\n"
                     "Exit status: 0 when WORD is in the word list, 1 when it is not (the hooks are\n"
                     "printed either way), 2 on an error."_s;
          },
          { wordListOption() },
          { u"WORD"_s, u"The word to hook onto."_s, Operands::Count::OneNotEmpty },
          &WordListCommands::hooks },
        { u"define"_s, u"WORD's definition from the dictionary service, a DICT server, WordNet or GCIDE"_s,
          [] {
              // The settings file's name is asked for when the lambda runs, not when the table is
              // built, so other commands do not need it. Both options of this row are switches,
              // and extract shares the second.
              return u"Looks up WORD's definition as the window does and prints the definition text,\n"
                     "each paragraph followed by an empty line. The source, the service's host and\n"
                     "its key are read from %1: the dictionary\n"
                     "service when DefinitionServiceKey is set, otherwise the DICT server that\n"
                     "DictServer names (when it names one), then the installed WordNet database, then\n"
                     "GCIDE for a word neither has (DefinitionSource=service, dict, wordnet or gcide\n"
                     "chooses one outright). Every sense is printed. --markup needs the service.\n"
                     "When no dictionary has the word, standard error says so.\n"
                     "Lines end in LF; with --crlf, the text is printed byte for byte as the window's\n"
                     "panel holds it, each paragraph ended by CR LF CR LF.\n\n"
                     "Exit status: 0 when the answer holds a definition, 1 when it holds none, 2 on an\n"
                     "error."_s.arg(Settings::defaultFileName());
          },
          { { u"markup"_s, u"Print the answer's markup instead of the definition text."_s, {} },
            panelBytesOption() },
          { u"WORD"_s, u"The word to look up."_s, Operands::Count::One },
          IN_DEFINITIONS_PROGRAM(DefinitionCommands::define) },
        { u"extract"_s, u"the definition text of a saved answer"_s,
          [] {
              // With Count::Optional, no FILE is no fault; the handler puts "-" in its place. A
              // second file is refused as an unexpected argument.
              return u"Prints the definition text of a saved answer of the dictionary service, as\n"
                     "define does (--crlf as there). It is read up to the size a fetched answer may\n"
                     "have, and refused when it is larger.\n\n"
                     "Exit status: 0 when the answer holds a definition, 1 when it holds none, 2 when\n"
                     "it cannot be read, is too large or is not well-formed XML."_s;
          },
          { panelBytesOption() },
          { u"FILE"_s, u"The saved answer; standard input when missing or -."_s, Operands::Count::Optional },
          IN_DEFINITIONS_PROGRAM(DefinitionCommands::extract) },
        { u"study"_s, u"what the cardbox has due today and tomorrow"_s,
          [] {
              // Count::None leaves the operand's name and description unused, and `study x` ends
              // in "Unexpected argument 'x'.". All three options take a value. Nothing in the row
              // makes them exclude one another, so a combination reaches the handler as given.
              return u"Prints, for each word list and quiz kind that has cards in the cardbox, how many\n"
                     "are due today (overdue ones included) and how many tomorrow, by the local clock.\n"
                     "The cardbox is Raveridizi/study.sqlite in the data folder ($XDG_DATA_HOME, by\n"
                     "default ~/.local/share) unless --cardbox names another.\n"
                     "With --import, adds the cards of an exported cardbox (a card already there is\n"
                     "replaced when the file's was seen later); with --export, writes the cardbox as\n"
                     "text, one card a line. Either prints what it did instead of what is due.\n\n"
                     "Exit status: 0 on success, 2 on an error."_s;
          },
          { { u"cardbox"_s, u"The study file to use."_s, u"FILE"_s },
            { u"export"_s, u"Write the cardbox to FILE as text."_s, u"FILE"_s },
            { u"import"_s, u"Add the cards of the exported cardbox FILE."_s, u"FILE"_s } },
          { {}, {}, Operands::Count::None },
          IN_DEFINITIONS_PROGRAM(StudyCommands::study) },
    };
    return commands;
}

} // namespace

std::span<const Command> commandTable()
{
    // The span owns nothing and refers to the static vector, so neither it nor a pointer to one of
    // its rows dangles after this returns.
    return table();
}

} // namespace Raveridizi
