#include "wordcommands.h"

#include "casemapping.h"
#include "input.h"
#include "wordfile.h"
#include "wordindex.h"
#include "wordlistfile.h"
#include "wordpattern.h"
#include "wordsearch.h"

#include <QStringList>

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

// The lines found, one a line as the file writes them, and whether there was one.
void listFound(const WordIndex &index, const std::vector<qsizetype> &found, Outcome &outcome)
{
    QByteArray text;
    for (const qsizetype i : found) {
        text += index.lineUtf8(i);
        text += '\n';
    }
    outcome.output = text;
    outcome.status = found.empty() ? Outcome::NotFound : Outcome::Success;
}

void check(const CommandLine &line, Outcome &outcome)
{
    QStringList items;
    QString exactMatch;
    try {
        exactMatch = searchWordFile(line.word, !line.all, items, wordListFile(line.fileName));
    } catch (...) {
        // As in the window, what was found before the word file failed stays.
        outcome.output = linesOf(items);
        throw;
    }
    if (!exactMatch.isEmpty())
        items.prepend(exactMatch);
    outcome.output = linesOf(items);
    outcome.status = exactMatch.isEmpty() ? Outcome::NotFound : Outcome::Success;
}

// The words of the play: the arguments, with "-" standing for the words of
// standard input (read once), split at white space. Views into `arguments`
// and into `input`, which holds standard input's text.
std::vector<QStringView> wordsOfPlay(const QStringList &arguments, QString &input)
{
    std::vector<QStringView> words;
    bool inputRead = false;
    for (const QString &argument : arguments) {
        if (argument != u"-"_s) {
            words.push_back(argument);
            continue;
        }
        if (std::exchange(inputRead, true))
            continue;
        input = QString::fromUtf8(readAll(STDIN_FILENO));
        for (qsizetype i = 0; i < input.size();) {
            while (i < input.size() && input[i].isSpace())
                ++i;
            const qsizetype start = i;
            while (i < input.size() && !input[i].isSpace())
                ++i;
            if (i > start)
                words.push_back(QStringView(input).sliced(start, i - start));
        }
    }
    return words;
}

void judge(const CommandLine &line, Outcome &outcome)
{
    QString input;
    const std::vector<QStringView> words = wordsOfPlay(line.words, input);
    if (words.empty()) {
        outcome.errorOutput = CommandLine::usageErrorText(u"No words to judge."_s, u"judge"_s).toUtf8();
        outcome.status = Outcome::Failure;
        return;
    }
    const WordIndex index(wordListFile(line.fileName));
    bool allValid = true;
    QString text;
    for (const QStringView word : words) {
        const bool valid = index.contains(word);
        allValid = allValid && valid;
        if (line.each) {
            text += word;
            text += valid ? u"\tVALID\n" : u"\tINVALID\n";
        }
    }
    if (!line.each)
        text = allValid ? u"VALID\n"_s : u"INVALID\n"_s;
    outcome.output = text.toUtf8();
    outcome.status = allValid ? Outcome::Success : Outcome::NotFound;
}

void search(const CommandLine &line, Outcome &outcome)
{
    const WordPattern pattern(line.word);
    const WordIndex index(wordListFile(line.fileName));
    listFound(index, index.search(pattern), outcome);
}

void anagram(const CommandLine &line, Outcome &outcome)
{
    const WordIndex index(wordListFile(line.fileName));
    listFound(index, index.anagrams(line.word, line.subsets), outcome);
}

void hooks(const CommandLine &line, Outcome &outcome)
{
    const WordIndex index(wordListFile(line.fileName));
    const WordIndex::Hooks hooks = index.hooks(line.word);
    const auto side = [](const QString &units) { return units.isEmpty() ? u"-"_s : units; };
    outcome.output = (side(hooks.front) + u' ' + upperCased(line.word) + u' ' + side(hooks.back) + u'\n').toUtf8();
    outcome.status = index.contains(line.word) ? Outcome::Success : Outcome::NotFound;
}

} // namespace

void runWordCommand(const CommandLine &line, Outcome &outcome)
{
    switch (line.action) {
    case CommandLine::Action::Check:
        check(line, outcome);
        break;
    case CommandLine::Action::Judge:
        judge(line, outcome);
        break;
    case CommandLine::Action::Search:
        search(line, outcome);
        break;
    case CommandLine::Action::Anagram:
        anagram(line, outcome);
        break;
    case CommandLine::Action::Hooks:
        hooks(line, outcome);
        break;
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        outcome.output = line.text.toUtf8();
        break;
    case CommandLine::Action::UsageError:
    case CommandLine::Action::Define:
    case CommandLine::Action::Extract:
        outcome.errorOutput = line.text.toUtf8();
        outcome.status = Outcome::Failure;
        break;
    }
}

} // namespace Raveridizi
