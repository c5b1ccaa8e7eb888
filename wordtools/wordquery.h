#pragma once

// One query of the word-tools window, run on a worker thread over the word
// index: its request says which of the index's searches answers the text,
// what else the words must meet, in which order they come and how many. The
// result holds line numbers of the index, in the order the window lists
// them, with each one's probability rank, and the hooks of the first rows,
// so the first screen paints without computing any; the query runner adds
// the index itself, so the lines are never read in another list's.

#include "play.h"
#include "searchconditions.h"
#include "wordindex.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace Raveridizi {

enum class QueryMode { Anagram, Subanagram, Pattern, Hooks, Judge };
inline constexpr QueryMode queryModes[] = { QueryMode::Anagram, QueryMode::Subanagram, QueryMode::Pattern,
                                            QueryMode::Hooks, QueryMode::Judge };

// "Anagram", "Subanagram", "Pattern", "Hooks", "Judge": as the window names
// the mode (and, in any letter case, raveridizi-tools' --mode).
QString queryModeName(QueryMode mode);
// "1 word", "41 words"
QString wordCount(qsizetype count);

enum class ResultOrder {
    Alphabetical, // by capitals within each length
    Probability,  // likelier first within each length, ties alphabetical
};

struct QueryRequest
{
    QueryMode mode = QueryMode::Anagram;
    QString text;
    // Pattern, Anagram and Subanagram modes; the others ignore them.
    SearchConditions conditions;
    ResultOrder order = ResultOrder::Alphabetical;
    int blanks = 2; // in the bag, for probability order and ranks: 0 to 2
    qsizetype limit = 0; // rows kept after ordering; 0: all
};

struct QueryResult
{
    // What was asked: the mode, the text and the rest.
    QueryRequest request;
    // The index the lines point into; runQuery() leaves it to its caller.
    std::shared_ptr<const WordIndex> index;
    // Lines of the index, each word once. Alphabetical: anagrams longest
    // first, then by capitals; pattern matches by capitals whatever their
    // length. Probability: anagrams longest first, pattern matches shortest
    // first, the likeliest first within a length.
    std::vector<WordIndex::Line> lines;
    // Probability rank of each line within its length (WordIndex::
    // probabilityRank with the query's blanks), parallel to lines.
    std::vector<quint32> ranks;
    // Hooks of lines[0], lines[1], ... as far as they were computed ahead.
    std::vector<WordIndex::Hooks> hooks;
    // Hooks mode: the one row, the query in capitals and its hooks, and
    // whether the list holds it.
    QString hookedWord;
    bool inList = false;
    // Judge mode: the verdict and the words that fail; no verdict without words.
    bool judged = false;
    bool valid = false;
    QStringList invalidWords;
    // Why there is no row, for a query that found none ("Includes A and
    // Excludes A."; "No word of the list is made of these letters.").
    QString emptyReason;
    // The query cannot be read (a bad pattern, rack or condition); the rest is empty.
    QString error;
};

// How many rows get their hooks computed with the search: about a screenful.
inline constexpr qsizetype hooksAhead = 24;

// Runs the query; nothing when `cancelled` became true on the way, which
// stops the search within a few thousand lines.
std::optional<QueryResult> runQuery(const WordIndex &index, const QueryRequest &request,
                                    const std::atomic_bool &cancelled);

} // namespace Raveridizi
