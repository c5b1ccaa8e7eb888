// The word file reader and the word check on arbitrary bytes.
//
// An input is three header bytes, the query, then the word file's bytes:
//   byte 0  flags: 1 ticks "only check word availability"; 2 takes the query
//           as UTF-16 (little-endian pairs, so lone surrogates come up) rather
//           than UTF-8; 4 puts the file's bytes behind a filler that ends
//           a few bytes (byte 2, modulo 64) before the reader's first buffer
//           does, so that short inputs reach the lines carried from one read
//           into the next
//   byte 1  the query's length in bytes
//   byte 2  see flag 4
// The lines read must be those the line rules give, worked out here straight
// from the bytes, and the fast word check must give what the plain one does.
// The file is a memfd reached through /proc, so no input touches the disk.

#include "expect.h"
#include "memoryfile.h"
#include "wordfile.h"
#include "wordsearch.h"
#include "wordsearch_p.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <unistd.h>

using namespace Raveridizi;

namespace {

enum Flags : uint8_t { OnlyExact = 1, Utf16Query = 2, NearBufferEnd = 4 };
constexpr size_t headerSize = 3;

// LF ends a line; a CR never reaches the text (before LF it belongs to the
// line end, elsewhere it is dropped); a Ctrl-Z ends the text.
QStringList linesByTheRules(QByteArrayView bytes)
{
    constexpr char ctrlZ = 26;
    QStringList lines;
    qsizetype pos = 0;
    do {
        QByteArray line;
        for (; pos < bytes.size() && bytes[pos] != '\n' && bytes[pos] != ctrlZ; ++pos) {
            if (bytes[pos] != '\r')
                line += bytes[pos];
        }
        if (pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
        lines << WordFile::decoded(line);
    } while (pos < bytes.size() && bytes[pos] != ctrlZ);
    return lines;
}

QStringList linesRead(const QString &fileName)
{
    QStringList lines;
    WordFile file(fileName);
    do {
        const QByteArrayView bytes = file.readLineBytes();
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        expect(file.lineIsAscii() == ascii, "lineIsAscii() tells whether the line is ASCII");
        lines << WordFile::decoded(bytes);
    } while (!file.atEnd());
    file.close();
    return lines;
}

// One long line, so that the filler costs little to read and check.
QByteArray filler(qsizetype size)
{
    QByteArray bytes(size - 1, 'x');
    bytes += '\n';
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < headerSize)
        return 0;
    const uint8_t flags = data[0];
    const size_t queryBytes = std::min<size_t>(data[1], size - headerSize);
    const auto *query = reinterpret_cast<const char *>(data + headerSize);
    const QByteArrayView fileBytes(query + queryBytes, qsizetype(size - headerSize - queryBytes));

    QString queryText;
    if (flags & Utf16Query) {
        queryText.resize(qsizetype(queryBytes / 2));
        for (qsizetype i = 0; i < queryText.size(); ++i)
            queryText[i] = QChar(char16_t(uchar(query[2 * i]) | uchar(query[2 * i + 1]) << 8));
    } else {
        queryText = QString::fromUtf8(query, qsizetype(queryBytes));
    }

    QByteArray bytes = fileBytes.toByteArray();
    QStringList lines;
    if (flags & NearBufferEnd) {
        const QByteArray line = filler(WordFile::bufferSize - data[2] % 64);
        bytes.prepend(line);
        lines << QString::fromLatin1(line.chopped(1));
    }
    // After a line end, only an end of the file or a Ctrl-Z ends the text.
    if (lines.isEmpty() || (!fileBytes.isEmpty() && fileBytes.front() != 26))
        lines += linesByTheRules(fileBytes);

    static MemoryFile file;
    file.write(bytes);

    expect(linesRead(file.name()) == lines, "the reader gives the lines the rules give");

    const bool onlyExact = flags & OnlyExact;
    QStringList containing;
    QStringList containingPlainly;
    const QString exact = searchWordFile(queryText, onlyExact, containing, file.name());
    const QString exactPlainly = searchWordFilePlainly(queryText, onlyExact, containingPlainly, file.name());
    expect(exact == exactPlainly, "the fast check finds the exact match the plain one finds");
    expect(containing == containingPlainly, "the fast check lists the lines the plain one lists");
    return 0;
}
