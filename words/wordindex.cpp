#include "wordindex.h"

#include "casemapping.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <bit>

namespace Raveridizi {

namespace {

constexpr std::uint32_t otherUnit = std::uint32_t(1) << 26;

inline std::uint32_t letterBit(char16_t upper)
{
    return upper >= u'A' && upper <= u'Z' ? std::uint32_t(1) << (upper - u'A') : otherUnit;
}

inline std::size_t hashOf(QStringView upper)
{
    return qHash(upper, 0);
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
    m_start.push_back(0);
    WordFile file(fileName);
    do {
        const QByteArrayView bytes = file.readLineBytes();
        std::uint32_t letters = 0;
        if (file.lineIsAscii()) {
            // Upper-casing ASCII one unit at a time changes a-z only.
            for (const char b : bytes) {
                const char16_t u = char16_t(b);
                const char16_t upper = u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
                m_text.push_back(u);
                m_upper.push_back(upper);
                letters |= letterBit(upper);
            }
        } else {
            const QString text = WordFile::decoded(bytes);
            for (const QChar c : text) {
                const char16_t upper = upperCasedUnit(c.unicode());
                m_text.push_back(c.unicode());
                m_upper.push_back(upper);
                letters |= letterBit(upper);
            }
        }
        m_start.push_back(qsizetype(m_text.size()));
        m_letters.push_back(letters);
    } while (!file.atEnd());
    file.close();
    buildLengthOrder();
    buildHashTable();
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
        m_byLength[size_t(starts[size_t(std::min(lengthOf(i), counted))]++)] = i;
    const auto longOnes = m_byLength.begin() + starts[counted - 1];
    std::stable_sort(longOnes, m_byLength.end(),
                     [this](qsizetype a, qsizetype b) { return lengthOf(a) < lengthOf(b); });
}

void WordIndex::buildHashTable()
{
    m_slots.assign(std::bit_ceil(std::size_t(size()) * 2 + 2), 0);
    const std::size_t mask = m_slots.size() - 1;
    for (qsizetype i = 0; i < size(); ++i) {
        const QStringView upper = upperLine(i);
        const std::size_t hash = hashOf(upper);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const qsizetype held = m_slots[slot];
            if (held == 0) {
                m_slots[slot] = i + 1;
                break;
            }
            if (upperLine(held - 1) == upper)
                break; // a repeated line: the first one stands for both
        }
    }
}

qsizetype WordIndex::findUpper(QStringView upper, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const qsizetype held = m_slots[slot];
        if (held == 0)
            return -1;
        if (upperLine(held - 1) == upper)
            return held - 1;
    }
}

bool WordIndex::contains(QStringView word) const
{
    if (word.isEmpty())
        return false;
    const QString upper = upperCased(word.toString());
    return findUpper(upper, hashOf(upper)) >= 0;
}

std::pair<const qsizetype *, const qsizetype *> WordIndex::linesOfLength(qsizetype length) const
{
    const qsizetype *const all = m_byLength.data();
    const qsizetype *const begin = std::partition_point(all, all + m_byLength.size(),
                                                        [&](qsizetype i) { return lengthOf(i) < length; });
    const qsizetype *const end = std::partition_point(begin, all + m_byLength.size(),
                                                      [&](qsizetype i) { return lengthOf(i) == length; });
    return { begin, end };
}

std::vector<qsizetype> WordIndex::search(const WordPattern &pattern) const
{
    std::vector<qsizetype> found;
    if (!pattern.hasStar()) {
        const auto [begin, end] = linesOfLength(pattern.minimumLength());
        for (const qsizetype *i = begin; i != end; ++i) {
            if (pattern.matches(upperLine(*i)))
                found.push_back(*i);
        }
        return found;
    }
    for (qsizetype i = 0; i < size(); ++i) {
        if (lengthOf(i) >= pattern.minimumLength() && pattern.matches(upperLine(i)))
            found.push_back(i);
    }
    return found;
}

std::vector<qsizetype> WordIndex::anagrams(QStringView rack, bool subsets) const
{
    Rack tiles(rack);
    std::vector<qsizetype> found;
    const qsizetype shortest = subsets ? 2 : rack.size();
    for (qsizetype length = rack.size(); length >= shortest; --length) {
        const auto [begin, end] = linesOfLength(length);
        for (const qsizetype *i = begin; i != end; ++i) {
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
    for (const qsizetype *i = begin; i != end; ++i) {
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
