#include "wordsearch.h"
#include "wordsearch_p.h"

#include "casemapping.h"
#include "wordfile.h"

#include <algorithm>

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

bool containsUpper(QByteArrayView line, QByteArrayView upper)
{
    if (upper.isEmpty())
        return false;
    const char first = upper.front();
    for (qsizetype i = 0, last = line.size() - upper.size(); i <= last; ++i) {
        if (asciiUpper(line[i]) == first && matchesAt(line, i, upper))
            return true;
    }
    return false;
}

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
            else if (!onlyExact && containsUpper(bytes, asciiUpperQuery))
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
