#include "wordindex.h"

#include "casemapping.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace Raveridizi {

namespace {

constexpr std::uint32_t otherUnit = std::uint32_t(1) << 26;

inline std::uint32_t letterBit(char16_t upper)
{
    return upper >= u'A' && upper <= u'Z' ? std::uint32_t(1) << (upper - u'A') : otherUnit;
}

// FNV-1a over the units: inline, and quick on words of a few units.
inline std::uint64_t hashOf(QStringView upper)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const QChar c : upper)
        hash = (hash ^ c.unicode()) * 0x100000001b3ULL;
    return hash ^ (hash >> 32);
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

} // namespace

WordIndex::WordIndex(const QString &fileName)
{
    WordFile file(fileName);
    // UTF-8 never has fewer bytes than UTF-16 units.
    const auto expected = size_t(std::max<qint64>(file.sizeWhenOpened(), 0)) + 1;
    m_utf8.reserve(expected);
    m_upper.reserve(expected);
    m_start.reserve(expected / 8);
    m_utf8Start.reserve(expected / 8);
    m_letters.reserve(expected / 8);
    m_start.push_back(0);
    m_utf8Start.push_back(0);
    do {
        const QByteArrayView bytes = file.readLineBytes();
        if (file.lineIsAscii()) {
            append(bytes, {}, true);
        } else {
            const QString text = WordFile::decoded(bytes);
            append(text.toUtf8(), text, false);
        }
    } while (!file.atEnd());
    file.close();
    buildLengthOrder();
    buildHashTable();
}

void WordIndex::append(QByteArrayView utf8, QStringView text, bool ascii)
{
    const size_t units = ascii ? size_t(utf8.size()) : size_t(text.size());
    if (m_upper.size() + units > std::numeric_limits<Offset>::max()
        || m_utf8.size() + size_t(utf8.size()) > std::numeric_limits<Offset>::max()
        || m_letters.size() + 1 >= std::numeric_limits<Offset>::max())
        throw Error(QStringLiteral("The word list is too large to search: 4 GiB at most"));
    m_utf8.insert(m_utf8.end(), utf8.begin(), utf8.end());
    const size_t at = m_upper.size();
    m_upper.resize(at + units);
    char16_t *upper = m_upper.data() + at;
    std::uint32_t letters = 0;
    if (ascii) {
        // Upper-casing ASCII one unit at a time changes a-z only.
        for (const char b : utf8) {
            const char16_t u = char16_t(b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b);
            *upper++ = u;
            letters |= letterBit(u);
        }
    } else {
        for (const QChar c : text) {
            const char16_t u = upperCasedUnit(c.unicode());
            *upper++ = u;
            letters |= letterBit(u);
        }
    }
    m_start.push_back(Offset(m_upper.size()));
    m_utf8Start.push_back(Offset(m_utf8.size()));
    m_letters.push_back(letters);
}

void WordIndex::buildLengthOrder()
{
    // A counting sort on the length, stable, so file order holds within a
    // length; lines longer than the counted lengths are sorted after them.
    constexpr qsizetype counted = 256;
    std::array<qsizetype, counted + 1> starts{};
    for (qsizetype i = 0; i < size(); ++i)
        ++starts[size_t(std::min(lengthOf(i), counted))];
    qsizetype sum = 0;
    for (qsizetype &start : starts)
        sum += std::exchange(start, sum);
    m_byLength.resize(size_t(size()));
    for (qsizetype i = 0; i < size(); ++i)
        m_byLength[size_t(starts[size_t(std::min(lengthOf(i), counted))]++)] = Offset(i);
    const auto longOnes = m_byLength.begin() + starts[counted - 1];
    std::stable_sort(longOnes, m_byLength.end(),
                     [this](Offset a, Offset b) { return lengthOf(a) < lengthOf(b); });
}

// A slot holds a line number + 1 in its low half (0: empty) and the high
// half of the line's hash, so that a probe compares lines only when their
// hashes agree.
void WordIndex::buildHashTable()
{
    // At most two thirds full.
    m_slots.assign(std::bit_ceil(std::size_t(size()) + std::size_t(size()) / 2 + 1), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (qsizetype i = 0; i < size(); ++i) {
        const QStringView upper = upperLine(i);
        const std::uint64_t hash = hashOf(upper);
        const std::uint64_t tag = hash & ~std::uint64_t(0xFFFFFFFF);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint64_t held = m_slots[slot];
            if (held == 0) {
                m_slots[slot] = tag | std::uint64_t(i + 1);
                break;
            }
            if ((held & ~std::uint64_t(0xFFFFFFFF)) == tag && upperLine(qsizetype(held & 0xFFFFFFFF) - 1) == upper)
                break; // a repeated line: the first one stands for both
        }
    }
}

qsizetype WordIndex::findUpper(QStringView upper) const
{
    const std::uint64_t hash = hashOf(upper);
    const std::uint64_t tag = hash & ~std::uint64_t(0xFFFFFFFF);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_slots[slot];
        if (held == 0)
            return -1;
        const qsizetype line = qsizetype(held & 0xFFFFFFFF) - 1;
        if ((held & ~std::uint64_t(0xFFFFFFFF)) == tag && upperLine(line) == upper)
            return line;
    }
}

bool WordIndex::contains(QStringView word) const
{
    if (word.isEmpty())
        return false;
    // Upper-cased in place: a judge asks this for each of many words.
    QVarLengthArray<char16_t, 64> upper(word.size());
    for (qsizetype i = 0; i < word.size(); ++i)
        upper[i] = upperCasedUnit(word[i].unicode());
    return findUpper(QStringView(upper.data(), upper.size())) >= 0;
}

std::pair<const WordIndex::Offset *, const WordIndex::Offset *> WordIndex::linesOfLength(qsizetype length) const
{
    const Offset *const all = m_byLength.data();
    const Offset *const begin = std::partition_point(all, all + m_byLength.size(),
                                                     [&](Offset i) { return lengthOf(i) < length; });
    const Offset *const end = std::partition_point(begin, all + m_byLength.size(),
                                                   [&](Offset i) { return lengthOf(i) == length; });
    return { begin, end };
}

std::vector<qsizetype> WordIndex::search(const WordPattern &pattern) const
{
    std::vector<qsizetype> found;
    if (!pattern.hasStar()) {
        const auto [begin, end] = linesOfLength(pattern.minimumLength());
        for (const Offset *i = begin; i != end; ++i) {
            if (pattern.matches(upperLine(*i)))
                found.push_back(*i);
        }
        return found;
    }
    const QStringView literal = pattern.longestLiteral();
    if (literal.isEmpty()) {
        for (qsizetype i = 0; i < size(); ++i) {
            if (pattern.matches(upperLine(i)))
                found.push_back(i);
        }
        return found;
    }
    // Only the lines that hold the pattern's longest plain run can match:
    // they are found by a search of all the capitals at once, one line after
    // another, the runs that cross from one line into the next passed over.
    const QStringView all(m_upper.data(), qsizetype(m_upper.size()));
    for (qsizetype from = 0;;) {
        const qsizetype at = all.indexOf(literal, from);
        if (at < 0)
            return found;
        const qsizetype i = std::upper_bound(m_start.begin(), m_start.end(), Offset(at)) - m_start.begin() - 1;
        if (at + literal.size() > m_start[size_t(i) + 1]) {
            from = at + 1;
            continue;
        }
        if (pattern.matches(upperLine(i)))
            found.push_back(i);
        from = m_start[size_t(i) + 1];
    }
}

std::vector<qsizetype> WordIndex::anagrams(QStringView rack, bool subsets) const
{
    Rack tiles(rack);
    std::vector<qsizetype> found;
    const qsizetype shortest = subsets ? 2 : rack.size();
    for (qsizetype length = rack.size(); length >= shortest; --length) {
        const auto [begin, end] = linesOfLength(length);
        for (const Offset *i = begin; i != end; ++i) {
            if (tiles.makes(upperLine(*i), m_letters[size_t(*i)]))
                found.push_back(*i);
        }
    }
    return found;
}

WordIndex::Hooks WordIndex::hooks(QStringView word) const
{
    const QString upper = upperCased(word.toString());
    std::vector<char16_t> front;
    std::vector<char16_t> back;
    const auto [begin, end] = linesOfLength(upper.size() + 1);
    for (const Offset *i = begin; i != end; ++i) {
        const QStringView line = upperLine(*i);
        if (line.sliced(1) == upper)
            front.push_back(lowerCasedUnit(line.front().unicode()));
        if (line.chopped(1) == upper)
            back.push_back(lowerCasedUnit(line.back().unicode()));
    }
    const auto written = [](std::vector<char16_t> &units) {
        std::sort(units.begin(), units.end());
        units.erase(std::unique(units.begin(), units.end()), units.end());
        return QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
    };
    return { written(front), written(back) };
}

} // namespace Raveridizi
