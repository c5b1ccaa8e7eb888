#include "wordsearch.h"
#include "wordsearch_p.h"

#include "casemapping.h"
#include "wordfile.h"

#include <algorithm>
#include <vector>

namespace Raveridizi {

namespace {

// Most word files are plain ASCII, and upper-casing ASCII one unit at a time
// only changes a-z. Such a line is compared with an ASCII query byte by byte,
// without decoding or allocating; it becomes a QString only when listed.

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

inline char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
}

// Whether `line` upper-cased starts with `upper` (which holds no a-z) at `from`.
inline bool matchesAt(QByteArrayView line, qsizetype from, QByteArrayView upper)
{
    for (qsizetype i = 0; i < upper.size(); ++i) {
        if (asciiUpper(line[from + i]) != upper[i])
            return false;
    }
    return true;
}

bool equalsUpper(QByteArrayView line, QByteArrayView upper)
{
    return line.size() == upper.size() && matchesAt(line, 0, upper);
}

// Finds an upper-cased ASCII query (which holds no a-z) in ASCII lines. A
// word-sized line is compared at each start, which is quickest there; where
// that could take line x query steps, a Knuth-Morris-Pratt scan takes at most
// two steps a byte, so a line of megabytes costs time in proportion to it.
class AsciiNeedle final
{
public:
    explicit AsciiNeedle(QByteArray upper)
        : m_upper(std::move(upper))
    {
    }

    bool foundIn(QByteArrayView line)
    {
        const qsizetype size = m_upper.size();
        if (size == 0 || line.size() < size)
            return false;
        if (line.size() * size <= directLimit) {
            const char first = m_upper.front();
            for (qsizetype i = 0, last = line.size() - size; i <= last; ++i) {
                if (asciiUpper(line[i]) == first && matchesAt(line, i, m_upper))
                    return true;
            }
            return false;
        }
        const std::vector<qsizetype> &border = borders();
        qsizetype matched = 0;
        for (const char c : line) {
            const char upper = asciiUpper(c);
            while (matched > 0 && upper != m_upper[matched])
                matched = border[matched - 1];
            if (upper == m_upper[matched] && ++matched == size)
                return true;
        }
        return false;
    }

private:
    static constexpr qsizetype directLimit = 16 * 1024;

    // border[i]: the length of the longest proper prefix of the query's first
    // i + 1 bytes that is also their suffix. Made on the first long line.
    const std::vector<qsizetype> &borders()
    {
        if (m_border.empty()) {
            m_border.assign(size_t(m_upper.size()), 0);
            for (qsizetype i = 1, k = 0; i < m_upper.size(); ++i) {
                while (k > 0 && m_upper[i] != m_upper[k])
                    k = m_border[size_t(k - 1)];
                if (m_upper[i] == m_upper[k])
                    ++k;
                m_border[size_t(i)] = k;
            }
        }
        return m_border;
    }

    QByteArray m_upper;
    std::vector<qsizetype> m_border;
};

// One decoded line, the plain way: upper-cased whole and compared by units.
void checkLine(const QString &line, const QString &upperQuery, bool onlyExact, QString &exactMatch,
               QStringList &containing)
{
    const QString upperLine = upperCased(line);
    if (upperLine == upperQuery)
        exactMatch = upperLine;
    else if (!onlyExact && !upperQuery.isEmpty() && upperLine.contains(upperQuery))
        containing.append(line);
}

} // namespace

QString searchWordFile(const QString &query, bool onlyExact, QStringList &containing,
                       const QString &fileName)
{
    const QString upperQuery = upperCased(query);
    // Decided on the upper-cased query: "ı" and "ſ" upper-case to "I" and "S".
    // A query that stays outside ASCII can't be found in an ASCII line.
    const bool asciiQuery = isAscii(upperQuery);
    const QByteArray asciiUpperQuery = asciiQuery ? upperQuery.toLatin1() : QByteArray();
    AsciiNeedle needle(asciiUpperQuery);

    QString exactMatch;
    WordFile file(fileName);
    do {
        const QByteArrayView bytes = file.readLineBytes();
        // UTF-8 never gives more UTF-16 units than it has bytes, so a shorter
        // line can neither equal nor contain the query.
        if (bytes.size() < upperQuery.size())
            continue;
        if (file.lineIsAscii()) {
            if (!asciiQuery)
                continue;
            if (equalsUpper(bytes, asciiUpperQuery))
                exactMatch = upperQuery;
            else if (!onlyExact && needle.foundIn(bytes))
                containing.append(QString::fromLatin1(bytes));
        } else {
            checkLine(WordFile::decoded(bytes), upperQuery, onlyExact, exactMatch, containing);
        }
    } while (!file.atEnd());
    file.close();
    return exactMatch;
}

QString searchWordFilePlainly(const QString &query, bool onlyExact, QStringList &containing,
                              const QString &fileName)
{
    const QString upperQuery = upperCased(query);
    QString exactMatch;
    WordFile file(fileName);
    do {
        checkLine(file.readLine(), upperQuery, onlyExact, exactMatch, containing);
    } while (!file.atEnd());
    file.close();
    return exactMatch;
}

} // namespace Raveridizi
