#include "studysearch.h"

#include "casemapping.h"

using namespace Qt::StringLiterals;

namespace Raveridizi {

StudySearch::StudySearch(const QueryResult &result)
    : m_index(result.index)
    , m_mode(result.request.mode)
    , m_text(upperCased(result.request.text.trimmed()))
    , m_lines(result.lines)
    , m_hookedWord(result.inList ? result.hookedWord : QString())
{
}

qsizetype StudySearch::size() const
{
    if (m_mode == QueryMode::Hooks)
        return m_hookedWord.isEmpty() ? 0 : 1;
    return qsizetype(m_lines.size());
}

QString StudySearch::description() const
{
    return queryModeName(m_mode) + u' ' + m_text + u": "_s + wordCount(size());
}

QStringList StudySearch::words() const
{
    if (m_mode == QueryMode::Hooks)
        return m_hookedWord.isEmpty() ? QStringList() : QStringList{ m_hookedWord };
    QStringList words;
    words.reserve(qsizetype(m_lines.size()));
    for (const WordIndex::Line line : m_lines)
        words << m_index->upperLine(line);
    return words;
}

} // namespace Raveridizi
