#include "wordlistcommands.h"

#include "casemapping.h"
#include "input.h"
#include "rack.h"
#include "searchoptions.h"
#include "wordfile.h"
#include "wordindex.h"
#include "wordlistfile.h"
#include "wordpattern.h"
#include "wordsearch.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

QByteArray linesOf(const QStringList &items)
{
    if (items.isEmpty())
        return {};
    return (items.join(u'\n') + u'\n').toUtf8();
}

// What `read` returns for the word list the command names or finds. A list
// that cannot be read is named with the reason, and when none was found, the
// places looked in are.
template <typename Read>
auto readingWordList(const CommandLine &line, Read &&read)
{
    const QString given = line.value(u"file"_s);
    const QString fileName = wordListFile(given);
    try {
        return read(fileName);
    } catch (const InOutError &error) {
        struct stat status;
        if (given.isEmpty() && error.code() == ENOENT
            && ::lstat(QFile::encodeName(fileName).constData(), &status) != 0) {
            throw Error(u"%1: No such file in the current folder (%2) or in a data folder (%3)"_s.arg(
                fileName, QDir::currentPath(), installedWordListFolders().join(u", "_s)));
        }
        throw fileError(fileName, error);
    }
}

// The word list the command names or finds; lines it leaves out are said on
// standard error, and the command goes on with the rest.
WordIndex readIndex(const CommandLine &line, Outcome &outcome)
{
    WordIndex index = readingWordList(line, [](const QString &fileName) { return WordIndex(fileName); });
    if (const QString warning = index.warning(); !warning.isEmpty())
        outcome.errorOutput += (CommandLine::programName + u": "_s + warning + u'\n').toUtf8();
    return index;
}

WordIndex::Order indexOrder(const SearchOptions &options)
{
    return options.order == SearchOptions::Order::File ? WordIndex::Order::File : WordIndex::Order::Alphabetical;
}

// The lines found, in the order asked, cut at the limit; one a line as the
// file writes them, and whether there was one.
void listFound(const WordIndex &index, std::vector<WordIndex::Line> found, const SearchOptions &options,
               bool longestFirst, Outcome &outcome)
{
    if (options.order == SearchOptions::Order::Probability)
        index.sortByProbability(found, options.blanks, longestFirst);
    if (options.limit > 0 && qsizetype(found.size()) > options.limit)
        found.resize(size_t(options.limit));
    QByteArray text;
    for (const WordIndex::Line i : found) {
        text += index.lineUtf8(i);
        text += '\n';
    }
    outcome.output = text;
    outcome.status = found.empty() ? Outcome::NotFound : Outcome::Success;
}

} // namespace

namespace WordListCommands {

void check(const CommandLine &line, Outcome &outcome)
{
    answerEachWord(line.operand(), longestInputWord, outcome, [&line](const QString &word, Outcome &answer) {
        QStringList items;
        QString exactMatch;
        try {
            exactMatch = readingWordList(line, [&](const QString &fileName) {
                return searchWordFile(word, !line.isSet(u"all"_s), items, fileName);
            });
        } catch (...) {
            // As in the window, what was found before the word file failed stays.
            answer.output = linesOf(items);
            throw;
        }
        if (!exactMatch.isEmpty())
            items.prepend(exactMatch);
        answer.output = linesOf(items);
        answer.status = exactMatch.isEmpty() ? Outcome::NotFound : Outcome::Success;
    });
}

// The words of the play: the operands, with "-" (or none at all) standing for
// the words of standard input, read once, as they come.
void judge(const CommandLine &line, Outcome &outcome)
{
    const WordIndex index = readIndex(line, outcome);
    const bool each = line.isSet(u"each"_s);
    bool anyWord = false;
    bool allValid = true;
    const auto judgeWord = [&](QStringView word) {
        const bool valid = index.contains(word);
        anyWord = true;
        allValid = allValid && valid;
        if (each) {
            outcome.write(word.toUtf8());
            outcome.write(valid ? "\tVALID\n" : "\tINVALID\n");
        }
    };
    bool inputRead = false;
    const QStringList operands = line.operands.isEmpty() ? QStringList{ u"-"_s } : line.operands;
    for (const QString &operand : operands) {
        if (operand != u"-"_s) {
            judgeWord(operand);
            continue;
        }
        if (std::exchange(inputRead, true))
            continue;
        WordReader input(STDIN_FILENO, longestInputWord);
        QString word;
        while (input.next(word))
            judgeWord(word);
    }
    if (!anyWord)
        throw UsageError(u"No words to judge."_s);
    if (!each)
        outcome.write(allValid ? "VALID\n" : "INVALID\n");
    outcome.status = allValid ? Outcome::Success : Outcome::NotFound;
}

void search(const CommandLine &line, Outcome &outcome)
{
    const SearchOptions options = SearchOptions::of(line);
    const auto patternOf = [](const QString &text) {
        try {
            return WordPattern(text);
        } catch (const PatternError &error) {
            throw UsageError(error.message());
        }
    };
    // A pattern given is read before the list, which takes longer.
    if (line.operand() != u"-"_s)
        patternOf(line.operand());
    const WordIndex index = readIndex(line, outcome);
    answerEachWord(line.operand(), longestInputWord, outcome, [&](const QString &text, Outcome &answer) {
        const WordPattern pattern = patternOf(text);
        listFound(index, index.search(pattern, options.conditions, indexOrder(options)), options, false, answer);
    });
}

void anagram(const CommandLine &line, Outcome &outcome)
{
    const auto checkRack = [](const QString &rack) {
        try {
            Rack{ rack };
        } catch (const PatternError &error) {
            throw UsageError(error.message());
        }
    };
    if (line.operand() != u"-"_s)
        checkRack(line.operand());
    const SearchOptions options = SearchOptions::of(line);
    const WordIndex index = readIndex(line, outcome);
    answerEachWord(line.operand(), longestInputWord, outcome, [&](const QString &rack, Outcome &answer) {
        checkRack(rack);
        listFound(index, index.anagrams(rack, line.isSet(u"sub"_s), options.conditions, indexOrder(options)),
                  options, true, answer);
    });
}

void hooks(const CommandLine &line, Outcome &outcome)
{
    const WordIndex index = readIndex(line, outcome);
    const auto side = [](const QString &units) { return units.isEmpty() ? u"-"_s : units; };
    answerEachWord(line.operand(), longestInputWord, outcome, [&](const QString &word, Outcome &answer) {
        const WordIndex::Hooks hooks = index.hooks(word);
        answer.output = (side(hooks.front) + u' ' + upperCased(word) + u' ' + side(hooks.back) + u'\n').toUtf8();
        answer.status = index.contains(word) ? Outcome::Success : Outcome::NotFound;
    });
}

} // namespace WordListCommands

} // namespace Raveridizi
