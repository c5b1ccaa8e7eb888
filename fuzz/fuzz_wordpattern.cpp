// The search pattern and the word index's search on arbitrary bytes.
//
// An input is one header byte, the pattern, then the word list's bytes:
//   byte 0  the pattern's length in bytes (UTF-8, so invalid bytes come up
//           as U+FFFD and letters outside ASCII as themselves)
// The pattern must be refused exactly when the plain reading finds it
// malformed, and the lines the index finds must be those the plain scan
// finds. The list is a memfd reached through /proc, so no input touches the
// disk; only its first kilobyte is used, as the plain scan is slow on purpose.

#include "expect.h"
#include "memoryfile.h"
#include "plainwordlist.h"
#include "wordindex.h"
#include "wordpattern.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <optional>

using namespace Raveridizi;

namespace {

constexpr size_t listLimit = 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t patternBytes = std::min<size_t>(data[0], size - 1);
    const auto *patternStart = reinterpret_cast<const char *>(data + 1);
    const QString pattern = QString::fromUtf8(patternStart, qsizetype(patternBytes));
    const QByteArrayView list(patternStart + patternBytes,
                              qsizetype(std::min(size - 1 - patternBytes, listLimit)));

    std::optional<WordPattern> parsed;
    try {
        parsed.emplace(pattern);
    } catch (const PatternError &) {
    }
    const auto places = PlainWordList::placesOf(pattern);
    expect(parsed.has_value() == places.has_value(), "the pattern is refused exactly when it is malformed");
    if (!parsed)
        return 0;

    static MemoryFile file;
    file.write(list);
    const QString &fileName = file.name();
    const WordIndex index(fileName);
    QStringList found;
    for (const WordIndex::Line i : index.search(*parsed))
        found << index.line(i);
    expect(found == PlainWordList::search(PlainWordList::linesOf(fileName), pattern),
           "the index finds the lines the plain scan finds");
    return 0;
}
