#include "wordquery.h"

#include "casemapping.h"
#include "wordpattern.h"

#include <QRegularExpression>

#include <algorithm>

namespace Raveridizi {

QStringList wordsOfPlay(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

namespace {

// The index keeps file order, and a word list is nearly always alphabetical
// already (the bundled one has a single word out of place), so the lines are
// sorted by merging their ascending runs: one pass when there is one run. A
// word the list holds twice is shown once.
void sortAlphabetically(const WordIndex &index, std::vector<qsizetype> &lines, bool longestFirst)
{
    const auto before = [&](qsizetype a, qsizetype b) {
        const QStringView x = index.upperLine(a);
        const QStringView y = index.upperLine(b);
        if (longestFirst && x.size() != y.size())
            return x.size() > y.size();
        return x < y;
    };
    std::vector<size_t> runs{ 0 }; // where each ascending run starts, and the end
    for (size_t i = 1; i < lines.size(); ++i) {
        if (before(lines[i], lines[i - 1]))
            runs.push_back(i);
    }
    runs.push_back(lines.size());
    while (runs.size() > 2) {
        std::vector<size_t> merged{ 0 };
        for (size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(lines.begin() + qsizetype(runs[r]), lines.begin() + qsizetype(runs[r + 1]),
                               lines.begin() + qsizetype(runs[r + 2]), before);
            merged.push_back(runs[r + 2]);
        }
        if (merged.back() != runs.back())
            merged.push_back(runs.back());
        runs = std::move(merged);
    }
    const auto same = [&](qsizetype a, qsizetype b) { return index.upperLine(a) == index.upperLine(b); };
    lines.erase(std::unique(lines.begin(), lines.end(), same), lines.end());
}

} // namespace

std::optional<QueryResult> runQuery(const WordIndex &index, QueryMode mode, const QString &query,
                                    const std::atomic_bool &cancelled)
{
    QueryResult result;
    result.mode = mode;
    result.query = query;
    const QString text = query.trimmed();
    switch (mode) {
    case QueryMode::Anagram:
    case QueryMode::Subanagram:
        if (!text.isEmpty()) {
            result.lines = index.anagrams(text, mode == QueryMode::Subanagram);
            if (cancelled.load(std::memory_order_relaxed))
                return std::nullopt;
            sortAlphabetically(index, result.lines, true);
        }
        break;
    case QueryMode::Pattern:
        if (!text.isEmpty()) {
            try {
                const WordPattern pattern(text);
                result.lines = index.search(pattern);
            } catch (const PatternError &error) {
                result.error = error.message();
                return result;
            }
            if (cancelled.load(std::memory_order_relaxed))
                return std::nullopt;
            sortAlphabetically(index, result.lines, false);
        }
        break;
    case QueryMode::Hooks:
        if (!text.isEmpty()) {
            result.hookedWord = upperCased(text);
            result.hooks.push_back(index.hooks(text));
        }
        return result;
    case QueryMode::Judge: {
        const QStringList words = wordsOfPlay(query);
        result.judged = !words.isEmpty();
        for (const QString &word : words) {
            if (!index.contains(word))
                result.invalidWords << word;
        }
        result.valid = result.judged && result.invalidWords.isEmpty();
        return result;
    }
    }
    const qsizetype ahead = std::min(hooksAhead, qsizetype(result.lines.size()));
    result.hooks.reserve(size_t(ahead));
    for (qsizetype row = 0; row < ahead; ++row) {
        if (cancelled.load(std::memory_order_relaxed))
            return std::nullopt;
        result.hooks.push_back(index.hooks(index.upperLine(result.lines[size_t(row)])));
    }
    if (cancelled.load(std::memory_order_relaxed))
        return std::nullopt;
    return result;
}

} // namespace Raveridizi
