#include "wordquery.h"

#include "casemapping.h"
#include "rack.h"
#include "wordpattern.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// The lengths the mode's text allows, beside the length condition: a
// reason when they have none in common ("The rack makes words of 7
// letters, and Length asks for 2 to 5.").
QString lengthConflict(const QueryRequest &request, const QString &text)
{
    const SearchConditions &c = request.conditions;
    if (c.minLength == 0 && c.maxLength == 0)
        return {};
    qsizetype shortest = 0;
    qsizetype longest = 0;
    QString what;
    if (request.mode == QueryMode::Pattern) {
        const WordPattern pattern(text);
        if (pattern.hasStar())
            return {};
        shortest = longest = pattern.minimumLength();
        what = u"The pattern matches"_s;
    } else {
        const Rack rack(text);
        if (rack.hasStar())
            return {};
        shortest = request.mode == QueryMode::Subanagram ? 2 : rack.tiles();
        longest = rack.tiles();
        what = u"The rack makes"_s;
    }
    if (longest >= c.minLength && (c.maxLength == 0 || shortest <= c.maxLength) && shortest <= longest)
        return {};
    const QString lengths = shortest == longest ? QString::number(shortest)
                                                : u"%1 to %2"_s.arg(shortest).arg(longest);
    const QString asked = c.maxLength == 0            ? u"at least %1"_s.arg(c.minLength)
                        : c.minLength == c.maxLength ? QString::number(c.maxLength)
                                                     : u"%1 to %2"_s.arg(c.minLength).arg(c.maxLength);
    return u"%1 words of %2 letters, and Length asks for %3."_s.arg(what, lengths, asked);
}

// Why a search found no word, as a player reads it.
QString emptyReasonOf(const QueryRequest &request)
{
    if (const QString contradiction = request.conditions.contradiction(); !contradiction.isEmpty())
        return contradiction;
    if (const QString conflict = lengthConflict(request, request.text.trimmed()); !conflict.isEmpty())
        return conflict;
    const QString found = request.mode == QueryMode::Anagram      ? u"is made of these letters"_s
                        : request.mode == QueryMode::Subanagram ? u"is made of some of these letters"_s
                                                             : u"matches this pattern"_s;
    return request.conditions.isEmpty() ? u"No word of the list %1."_s.arg(found)
                                     : u"No word of the list %1 and meets the conditions."_s.arg(found);
}

// The rows in the query's order, cut at its limit, each with its rank.
void ordered(const WordIndex &index, const QueryRequest &request, QueryResult &result)
{
    // Ranked by length first: anagrams longest first, as in alphabetical
    // order, pattern matches shortest first.
    if (request.order == ResultOrder::Probability)
        index.sortByProbability(result.lines, request.blanks, request.mode != QueryMode::Pattern);
    if (request.limit > 0 && qsizetype(result.lines.size()) > request.limit)
        result.lines.resize(size_t(request.limit));
    result.ranks.reserve(result.lines.size());
    for (const WordIndex::Line line : result.lines)
        result.ranks.push_back(index.probabilityRank(line, request.blanks));
    if (result.lines.empty())
        result.emptyReason = emptyReasonOf(request);
}

} // namespace

std::optional<QueryResult> runQuery(const WordIndex &index, const QueryRequest &request,
                                    const std::atomic_bool &cancelled)
{
    QueryResult result;
    result.request = request;
    const QueryMode mode = request.mode;
    const QString &query = request.text;
    const QString text = query.trimmed();
    switch (mode) {
    case QueryMode::Anagram:
    case QueryMode::Subanagram:
    case QueryMode::Pattern:
        if (text.isEmpty())
            break;
        try {
            constexpr auto order = WordIndex::Order::Alphabetical;
            result.lines = mode == QueryMode::Pattern
                ? index.search(WordPattern(text), request.conditions, order, &cancelled)
                : index.anagrams(text, mode == QueryMode::Subanagram, request.conditions, order, &cancelled);
        } catch (const Error &error) { // a pattern, a rack or conditions that cannot be read
            result.error = error.message();
            return result;
        }
        if (cancelled.load(std::memory_order_relaxed))
            return std::nullopt;
        ordered(index, request, result);
        break;
    case QueryMode::Hooks:
        if (!text.isEmpty()) {
            result.hookedWord = upperCased(text);
            result.hooks.push_back(index.hooks(text));
            result.inList = index.contains(text);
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
    if (cancelled.load(std::memory_order_relaxed))
        return std::nullopt;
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

QString queryModeName(QueryMode mode)
{
    switch (mode) {
    case QueryMode::Anagram:
        return u"Anagram"_s;
    case QueryMode::Subanagram:
        return u"Subanagram"_s;
    case QueryMode::Pattern:
        return u"Pattern"_s;
    case QueryMode::Hooks:
        return u"Hooks"_s;
    case QueryMode::Judge:
        break;
    }
    return u"Judge"_s;
}

QString wordCount(qsizetype count)
{
    return count == 1 ? u"1 word"_s : u"%L1 words"_s.arg(count);
}

} // namespace Raveridizi
