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

#include <QByteArrayView>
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
    // Line `i` (from 0, in file order) as the file writes it, in UTF-8 (as
    // decoded: an invalid byte is U+FFFD) and as text, and in capitals.
    QByteArrayView lineUtf8(qsizetype i) const
    {
        return QByteArrayView(m_utf8.data() + m_utf8Start[size_t(i)], m_utf8.data() + m_utf8Start[size_t(i) + 1]);
    }
    QString line(qsizetype i) const { return QString::fromUtf8(lineUtf8(i)); }
    QStringView upperLine(qsizetype i) const
    {
        return QStringView(m_upper.data() + m_start[size_t(i)], m_upper.data() + m_start[size_t(i) + 1]);
    }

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
    // Offsets and line numbers take 32 bits: the index is held in memory,
    // and half the memory is half the page faults of a fresh process.
    using Offset = std::uint32_t;

    qsizetype lengthOf(qsizetype i) const { return m_start[size_t(i) + 1] - m_start[size_t(i)]; }
    void append(QByteArrayView utf8, QStringView text, bool ascii);
    // The lines of one length: a stretch of m_byLength.
    std::pair<const Offset *, const Offset *> linesOfLength(qsizetype length) const;
    void buildLengthOrder();
    void buildHashTable();
    qsizetype findUpper(QStringView upper) const;

    std::vector<char> m_utf8;
    std::vector<Offset> m_utf8Start;
    std::vector<char16_t> m_upper;
    std::vector<Offset> m_start; // line i is [m_start[i], m_start[i + 1]) of m_upper
    std::vector<std::uint32_t> m_letters; // bit n: 'A' + n; bit 26: any other unit
    std::vector<Offset> m_byLength;
    std::vector<std::uint64_t> m_slots; // open addressing; see buildHashTable()
};

} // namespace Raveridizi
