#include "wordindex.h"

#include "casemapping.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <queue>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

constexpr std::uint32_t otherUnit = std::uint32_t(1) << 26;

inline std::uint32_t letterBit(char16_t upper)
{
    return upper >= u'A' && upper <= u'Z' ? std::uint32_t(1) << (upper - u'A') : otherUnit;
}

// What a rack holds: how many of each unit, and its blanks.
class Rack final
{
public:
    explicit Rack(QStringView rack)
    {
        const QString upper = upperCased(rack.toString());
        for (const QChar c : upper) {
            const char16_t u = c.unicode();
            if (u == u'?') {
                ++m_blanks;
            } else if (u < 128) {
                ++m_ascii[u];
            } else {
                auto it = std::find_if(m_other.begin(), m_other.end(), [u](const Count &n) { return n.unit == u; });
                if (it == m_other.end())
                    m_other.push_back({ u, 1 });
                else
                    ++it->count;
            }
            if (u != u'?')
                m_letters |= letterBit(u);
        }
        m_used.resize(m_other.size());
    }

    // Whether the rack can make `upper`, whose letter mask is `letters`.
    bool makes(QStringView upper, std::uint32_t letters)
    {
        // Each letter the rack lacks takes a blank at least.
        if (std::popcount(letters & ~m_letters) > m_blanks)
            return false;
        int blanksUsed = 0;
        for (const QChar c : upper) {
            const char16_t u = c.unicode();
            if (u < 128) {
                if (++m_asciiUsed[u] > m_ascii[u])
                    ++blanksUsed;
            } else {
                const auto it = std::find_if(m_other.begin(), m_other.end(),
                                             [u](const Count &n) { return n.unit == u; });
                if (it == m_other.end() || ++m_used[size_t(it - m_other.begin())] > it->count)
                    ++blanksUsed;
            }
        }
        for (const QChar c : upper) {
            if (c.unicode() < 128)
                m_asciiUsed[c.unicode()] = 0;
        }
        std::fill(m_used.begin(), m_used.end(), 0);
        return blanksUsed <= m_blanks;
    }

private:
    struct Count
    {
        char16_t unit;
        int count;
    };
    std::array<int, 128> m_ascii{};
    std::array<int, 128> m_asciiUsed{};
    std::vector<Count> m_other;
    std::vector<int> m_used;
    int m_blanks = 0;
    std::uint32_t m_letters = 0;
};

// Where a scan looks whether its query was cancelled: first at once, then
// after about this much work, counted in units of the lines looked at plus a
// few for each line. That is every thousand or so lines of words, and every
// few lines of a list of long ones, which a pattern may take long to match:
// some milliseconds at most.
class Checkpoint final
{
public:
    explicit Checkpoint(const std::atomic_bool *cancelled)
        : m_cancelled(cancelled)
    {
    }
    // After a line of `units`: whether the query was cancelled.
    bool reached(qsizetype units)
    {
        m_work += 16 + units;
        if (m_work < workBetweenLooks)
            return false;
        m_work = 0;
        return m_cancelled && m_cancelled->load(std::memory_order_relaxed);
    }

private:
    static constexpr qsizetype workBetweenLooks = 16 * 1024;
    const std::atomic_bool *m_cancelled;
    qsizetype m_work = workBetweenLooks;
};

// A line's length in UTF-16 units, from its UTF-8 (valid: the index keeps
// only what it decoded): one unit per sequence, two for the four-byte ones.
qsizetype unitsOf(const char *begin, const char *end)
{
    qsizetype units = 0;
    for (const char *p = begin; p != end; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return units;
}

} // namespace

// A line's capitals and its letters, made as a scan reaches it.
class WordIndex::Capitals final
{
public:
    // Reads the line that starts at `bytes` (ended by LF); returns its end.
    const char *read(const char *bytes)
    {
        m_units.clear();
        letters = 0;
        const char *p = bytes;
        for (;; ++p) {
            const auto b = static_cast<unsigned char>(*p);
            if (b == '\n')
                return p;
            if (b >= 0x80)
                return readDecoded(p);
            // Upper-casing ASCII one unit at a time changes a-z only.
            add(char16_t(b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b));
        }
    }
    QStringView view() const { return QStringView(m_units.data(), m_units.size()); }

    std::uint32_t letters = 0;

private:
    void add(char16_t upper)
    {
        m_units.append(upper);
        letters |= letterBit(upper);
    }
    const char *readDecoded(const char *p)
    {
        while (*p != '\n') {
            const auto b = static_cast<unsigned char>(*p);
            const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
            for (int i = 1; i < length; ++i)
                code = (code << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
            p += length;
            if (code >= 0x10000) {
                add(upperCasedUnit(char16_t(0xD800 + ((code - 0x10000) >> 10))));
                add(upperCasedUnit(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF))));
            } else {
                add(upperCasedUnit(char16_t(code)));
            }
        }
        return p;
    }

    QVarLengthArray<char16_t, 64> m_units;
};

WordIndex::WordIndex(const QString &fileName)
    : m_fileName(fileName)
{
    WordFile file(fileName);
    file.setLongestLine(longestLine);
    // The text is never larger than the file, but for the rare invalid byte
    // that decodes to U+FFFD.
    m_text.reserve(size_t(std::max<qint64>(file.sizeWhenOpened(), 0)) + 1);
    qint64 number = 0;
    do {
        const qint64 cutBefore = file.cutLines();
        const QByteArrayView bytes = file.readLineBytes();
        ++number;
        if (file.cutLines() != cutBefore) {
            if (m_leftOut++ == 0)
                m_firstLeftOut = number;
        } else if (file.lineIsAscii()) {
            append(bytes, bytes.size());
        } else {
            const QString text = WordFile::decoded(bytes);
            append(text.toUtf8(), text.size());
        }
    } while (!file.atEnd());
    file.close();
    buildLengthOrder();
}

QString WordIndex::warning() const
{
    if (m_leftOut == 0)
        return {};
    if (m_leftOut == 1)
        return u"Line %1 of the word file \"%2\" is longer than 64 KiB and was left out"_s.arg(
            QString::number(m_firstLeftOut), m_fileName);
    return u"Line %1 of the word file \"%2\" and %3 more lines are longer than 64 KiB and were left out"_s.arg(
        QString::number(m_firstLeftOut), m_fileName, QString::number(m_leftOut - 1));
}

void WordIndex::append(QByteArrayView utf8, qsizetype units)
{
    if (m_text.size() + size_t(utf8.size()) + 1 > std::numeric_limits<Line>::max())
        throw Error(u"The word list is too large to search: 4 GiB at most"_s);
    m_text.insert(m_text.end(), utf8.begin(), utf8.end());
    m_text.push_back('\n');
    if (m_lengthCount.size() <= size_t(units))
        m_lengthCount.resize(size_t(units) + 1);
    ++m_lengthCount[size_t(units)];
}

void WordIndex::buildLengthOrder()
{
    // A counting sort on the length, in file order; then each length is
    // sorted by capitals.
    m_groupStart.assign(m_lengthCount.size() + 1, 0);
    qsizetype sum = 0;
    for (size_t length = 0; length < m_lengthCount.size(); ++length) {
        m_groupStart[length] = sum;
        sum += m_lengthCount[length];
    }
    m_groupStart.back() = sum;
    std::vector<qsizetype>().swap(m_lengthCount);
    std::vector<qsizetype> next(m_groupStart.begin(), m_groupStart.end() - 1);
    m_byLength.resize(size_t(sum));
    const char *const text = m_text.data();
    for (size_t at = 0; at < m_text.size();) {
        const char *const line = text + at;
        const auto *end = static_cast<const char *>(std::memchr(line, '\n', m_text.size() - at));
        m_byLength[size_t(next[size_t(unitsOf(line, end))]++)] = Line(at);
        at = size_t(end - text) + 1;
    }
    for (size_t length = 0; length + 1 < m_groupStart.size(); ++length)
        sortGroup(m_byLength.data() + m_groupStart[length], m_byLength.data() + m_groupStart[length + 1]);
}

// Lines of one length, by capitals, then in file order. Sorting on the first
// eight capitals held beside each line keeps the sort from reading the text
// at random; a chunk at a time, so that the keys take little room however
// many lines share a length. The chunks are merged after.
void WordIndex::sortGroup(Line *begin, Line *end)
{
    struct Keyed
    {
        std::uint64_t high;
        std::uint64_t low;
        Line line;
    };
    const auto before = [this](Line a, Line b) {
        const int order = compare(a, b);
        return order != 0 ? order < 0 : a < b;
    };
    constexpr qsizetype chunk = qsizetype(1) << 20;
    const qsizetype count = end - begin;
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(std::min(count, chunk)));
    Capitals capitals;
    for (Line *from = begin; from < end; from += std::min<qsizetype>(chunk, end - from)) {
        Line *const to = from + std::min<qsizetype>(chunk, end - from);
        keyed.clear();
        for (const Line *i = from; i != to; ++i) {
            capitals.read(m_text.data() + *i);
            const QStringView units = capitals.view();
            Keyed key{ 0, 0, *i };
            for (qsizetype u = 0; u < std::min<qsizetype>(units.size(), 8); ++u)
                (u < 4 ? key.high : key.low) |= std::uint64_t(units[u].unicode()) << (48 - 16 * (u % 4));
            keyed.push_back(key);
        }
        std::sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
            if (a.high != b.high)
                return a.high < b.high;
            if (a.low != b.low)
                return a.low < b.low;
            return before(a.line, b.line);
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            from[i] = keyed[i].line;
    }
    for (qsizetype width = chunk; width < count; width *= 2) {
        for (qsizetype at = 0; at + width < count; at += 2 * width)
            std::inplace_merge(begin + at, begin + at + width, begin + std::min(at + 2 * width, count), before);
    }
}

WordIndex::Group WordIndex::group(qsizetype length) const
{
    const Line *const all = m_byLength.data();
    if (length < 0 || size_t(length) + 1 >= m_groupStart.size())
        return { all, all };
    return { all + m_groupStart[size_t(length)], all + m_groupStart[size_t(length) + 1] };
}

int WordIndex::compare(Line line, QStringView key) const
{
    Capitals capitals;
    capitals.read(m_text.data() + line);
    return capitals.view().compare(key);
}

int WordIndex::compare(Line a, Line b) const
{
    Capitals capitals;
    capitals.read(m_text.data() + b);
    return compare(a, capitals.view());
}

const WordIndex::Line *WordIndex::lowerBound(const Line *begin, const Line *end, QStringView key) const
{
    return std::partition_point(begin, end, [&](Line line) { return compare(line, key) < 0; });
}

QByteArrayView WordIndex::lineUtf8(Line line) const
{
    const char *const start = m_text.data() + line;
    return QByteArrayView(start, static_cast<const char *>(std::memchr(start, '\n', m_text.size() - line)));
}

QString WordIndex::upperLine(Line line) const
{
    Capitals capitals;
    capitals.read(m_text.data() + line);
    return capitals.view().toString();
}

bool WordIndex::contains(QStringView word) const
{
    if (word.isEmpty())
        return false;
    // Upper-cased in place: a judge asks this for each of many words.
    QVarLengthArray<char16_t, 64> upper(word.size());
    for (qsizetype i = 0; i < word.size(); ++i)
        upper[i] = upperCasedUnit(word[i].unicode());
    const QStringView key(upper.data(), upper.size());
    const auto [begin, end] = group(key.size());
    const Line *const at = lowerBound(begin, end, key);
    return at != end && compare(*at, key) == 0;
}

template <typename Visit>
bool WordIndex::scanGroup(qsizetype length, bool eachWordOnce, const std::atomic_bool *cancelled,
                          Visit &&visit) const
{
    const auto [begin, end] = group(length);
    // Lines in the order of their capitals lie all over the text: asking
    // for a few lines ahead keeps the scan from waiting on each in turn.
    constexpr qsizetype ahead = 16;
    // The line before, to pass over a word the list holds again: within a
    // length, the same capitals stand together.
    Capitals capitals[2];
    Checkpoint checkpoint(cancelled);
    for (const Line *i = begin; i != end; ++i) {
        if (checkpoint.reached(length))
            return false;
        if (end - i > ahead)
            __builtin_prefetch(m_text.data() + i[ahead]);
        Capitals &current = capitals[(i - begin) % 2];
        current.read(m_text.data() + *i);
        if (eachWordOnce && i != begin && current.view() == capitals[(i - begin + 1) % 2].view())
            continue;
        visit(*i, current);
    }
    return true;
}

// Runs of lines each sorted by capitals, of different lengths, merged into
// one. Each run's first line waits with its capitals made, so a comparison
// reads no text; the merge looks at `cancelled` as a scan does.
std::vector<WordIndex::Line> WordIndex::mergedAlphabetically(std::vector<std::vector<Line>> &&runs,
                                                             const std::atomic_bool *cancelled) const
{
    std::erase_if(runs, [](const std::vector<Line> &run) { return run.empty(); });
    if (runs.size() <= 1)
        return runs.empty() ? std::vector<Line>() : std::move(runs.front());
    size_t total = 0;
    for (const std::vector<Line> &run : runs)
        total += run.size();
    std::vector<Line> merged;
    merged.reserve(total);
    std::vector<size_t> next(runs.size(), 0);
    std::vector<Capitals> heads(runs.size());
    for (size_t run = 0; run < runs.size(); ++run)
        heads[run].read(m_text.data() + runs[run].front());
    const auto after = [&](size_t a, size_t b) { return heads[a].view().compare(heads[b].view()) > 0; };
    std::priority_queue<size_t, std::vector<size_t>, decltype(after)> order(after);
    for (size_t run = 0; run < runs.size(); ++run)
        order.push(run);
    Checkpoint checkpoint(cancelled);
    while (!order.empty()) {
        const size_t run = order.top();
        if (checkpoint.reached(heads[run].view().size()))
            break;
        order.pop();
        merged.push_back(runs[run][next[run]]);
        if (++next[run] < runs[run].size()) {
            heads[run].read(m_text.data() + runs[run][next[run]]);
            order.push(run);
        }
    }
    return merged;
}

std::vector<WordIndex::Line> WordIndex::search(const WordPattern &pattern, Order order,
                                               const std::atomic_bool *cancelled) const
{
    // Only the lines that hold the pattern's longest plain run can match,
    // and looking for it is quicker than matching.
    const QStringView literal = pattern.longestLiteral();
    const auto matches = [&](const Capitals &capitals) {
        const QStringView upper = capitals.view();
        return (literal.isEmpty() || upper.contains(literal)) && pattern.matches(upper);
    };
    const auto foundIn = [&](qsizetype length, std::vector<Line> &found) {
        return scanGroup(length, order == Order::Alphabetical, cancelled, [&](Line line, const Capitals &capitals) {
            if (matches(capitals))
                found.push_back(line);
        });
    };

    std::vector<Line> found;
    if (!pattern.hasStar()) {
        if (foundIn(pattern.minimumLength(), found) && order == Order::File)
            std::sort(found.begin(), found.end());
        return found;
    }
    if (order == Order::File) {
        // Every length may match: the text is read straight through.
        Capitals capitals;
        Checkpoint checkpoint(cancelled);
        const char *const text = m_text.data();
        for (size_t at = 0, units = 0; at < m_text.size();) {
            if (checkpoint.reached(qsizetype(units)))
                break;
            const char *const end = capitals.read(text + at);
            units = size_t(capitals.view().size());
            if (capitals.view().size() >= pattern.minimumLength() && matches(capitals))
                found.push_back(Line(at));
            at = size_t(end - text) + 1;
        }
        return found;
    }
    std::vector<std::vector<Line>> runs;
    for (qsizetype length = pattern.minimumLength(); size_t(length) + 1 < m_groupStart.size(); ++length) {
        runs.emplace_back();
        if (!foundIn(length, runs.back()))
            return {};
    }
    return mergedAlphabetically(std::move(runs), cancelled);
}

std::vector<WordIndex::Line> WordIndex::anagrams(QStringView rack, bool subsets, Order order,
                                                 const std::atomic_bool *cancelled) const
{
    Rack tiles(rack);
    std::vector<Line> found;
    const qsizetype shortest = subsets ? 2 : rack.size();
    const qsizetype longest = std::min(rack.size(), qsizetype(m_groupStart.size()));
    for (qsizetype length = longest; length >= shortest; --length) {
        const size_t from = found.size();
        const bool whole = scanGroup(length, order == Order::Alphabetical, cancelled,
                                     [&](Line line, const Capitals &capitals) {
                                         if (tiles.makes(capitals.view(), capitals.letters))
                                             found.push_back(line);
                                     });
        if (!whole)
            break;
        if (order == Order::File)
            std::sort(found.begin() + qsizetype(from), found.end());
    }
    return found;
}

WordIndex::Hooks WordIndex::hooks(QStringView word) const
{
    const QString upper = upperCased(word.toString());
    std::vector<char16_t> front;
    std::vector<char16_t> back;
    const auto [begin, end] = group(upper.size() + 1);
    Capitals capitals;
    // Back hooks: the lines that start with the word stand together.
    for (const Line *i = lowerBound(begin, end, upper); i != end; ++i) {
        capitals.read(m_text.data() + *i);
        if (!capitals.view().startsWith(upper))
            break;
        back.push_back(lowerCasedUnit(capitals.view().back().unicode()));
    }
    // Front hooks: one search for each first unit the lines of that length
    // begin with, the lines of each first unit standing together.
    QString key = u'\0' + upper;
    for (const Line *i = begin; i != end;) {
        capitals.read(m_text.data() + *i);
        const char16_t first = capitals.view().front().unicode();
        key[0] = QChar(first);
        const Line *const at = lowerBound(i, end, key);
        if (at != end && compare(*at, key) == 0)
            front.push_back(lowerCasedUnit(first));
        if (first == 0xFFFF)
            break;
        const char16_t following = first + 1;
        i = lowerBound(at, end, QStringView(&following, 1));
    }
    const auto written = [](std::vector<char16_t> &units) {
        std::sort(units.begin(), units.end());
        units.erase(std::unique(units.begin(), units.end()), units.end());
        return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
    };
    return { written(front), written(back) };
}

} // namespace Raveridizi
