#pragma once

// The word list read once and held for many queries, as word-game tools ask
// them: is a word in the list, which lines match a pattern, which lines can a
// rack of tiles make, which letters hook onto a word. Lines are read with the
// word file's reader and rules; each is kept as the file writes it and
// upper-cased with the shared case mapping, which every comparison uses.
//
// Built in one pass, the index also holds each line's letters as a bit mask
// (A-Z, and one bit for any other unit), the lines ordered by length (file
// order within a length), and a hash table of the capitals, so that a query
// looks only at lines of the lengths it can match and rejects most of those
// on the mask, allocating nothing per line.

#include "wordfile.h"
#include "wordpattern.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace Raveridizi {

class WordIndex final
{
public:
    // Reads the whole word file; throws InOutError as the word check does.
    explicit WordIndex(const QString &fileName = WordFile::defaultFileName());

    qsizetype size() const { return qsizetype(m_start.size()) - 1; }
    // Line `i` (from 0, in file order) as the file writes it, and in capitals.
    QStringView line(qsizetype i) const { return view(m_text, i); }
    QStringView upperLine(qsizetype i) const { return view(m_upper, i); }

    // Whether the word check finds `word`: a line equals it in capitals, and
    // it is not empty.
    bool contains(QStringView word) const;

    // The lines that match `pattern` as a whole, in file order.
    std::vector<qsizetype> search(const WordPattern &pattern) const;

    // The lines made of exactly the units of `rack`, where each "?" stands
    // for any one unit; with `subsets`, the lines of two units or more made
    // of some of them. Longest first, then in file order.
    std::vector<qsizetype> anagrams(QStringView rack, bool subsets) const;

    // The units that, put before or after `word`, make a line: lower-cased,
    // each once, in code-unit order.
    struct Hooks
    {
        QString front;
        QString back;
    };
    Hooks hooks(QStringView word) const;

private:
    QStringView view(const std::vector<char16_t> &units, qsizetype i) const
    {
        return QStringView(units.data() + m_start[size_t(i)], m_start[size_t(i) + 1] - m_start[size_t(i)]);
    }
    qsizetype lengthOf(qsizetype i) const { return m_start[size_t(i) + 1] - m_start[size_t(i)]; }
    // The lines of one length: a stretch of m_byLength.
    std::pair<const qsizetype *, const qsizetype *> linesOfLength(qsizetype length) const;
    void buildLengthOrder();
    void buildHashTable();
    qsizetype findUpper(QStringView upper, std::size_t hash) const;

    std::vector<char16_t> m_text;
    std::vector<char16_t> m_upper;
    std::vector<qsizetype> m_start; // line i is [m_start[i], m_start[i + 1])
    std::vector<std::uint32_t> m_letters; // bit n: 'A' + n; bit 26: any other unit
    std::vector<qsizetype> m_byLength;
    std::vector<qsizetype> m_slots; // open addressing: a line number + 1, or 0
};

} // namespace Raveridizi
