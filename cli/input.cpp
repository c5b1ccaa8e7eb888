#include "input.h"

#include "command.h"
#include "errors.h"
#include "outcome.h"
#include "wordfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

Error fileError(const QString &fileName, const InOutError &error)
{
    QString reason;
    switch (error.code()) {
    case EISDIR:
        reason = u"Is a folder"_s;
        break;
    case EINVAL: // what InOutError says of a FIFO, a device or a socket
        reason = u"Is not a regular file"_s;
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error.code()));
    }
    return Error(fileName + u": "_s + reason);
}

void answerEachWord(const QString &operand, qsizetype longestWord, Outcome &outcome,
                    const std::function<void(const QString &word, Outcome &answer)> &answer)
{
    if (operand != u"-"_s) {
        answer(operand, outcome);
        return;
    }
    WordReader input(STDIN_FILENO, longestWord);
    QString word;
    bool first = true;
    int status = Outcome::Success;
    while (input.next(word)) {
        Outcome one;
        try {
            answer(word, one);
        } catch (...) {
            // What the words before it answered stays.
            outcome.write(one.output);
            outcome.errorOutput += one.errorOutput;
            throw;
        }
        if (!std::exchange(first, false))
            outcome.write("\n");
        outcome.write(one.output);
        outcome.errorOutput += one.errorOutput;
        status = std::max(status, one.status);
    }
    if (first)
        throw UsageError(u"No words on standard input."_s);
    outcome.status = status;
}

namespace {

// How much each read takes: the size of a large answer's piece, no more.
constexpr qsizetype readSize = 64 * 1024;

// One read into `buffer`, again when a signal cut it short; 0 at the end.
qsizetype readSome(int fd, char *buffer, qsizetype size)
{
    for (;;) {
        const ssize_t count = ::read(fd, buffer, size_t(size));
        if (count >= 0)
            return count;
        if (errno != EINTR)
            throw InOutError::fromErrno(errno);
    }
}

// How many bytes at the end of `bytes` start a UTF-8 sequence that they do
// not finish; those wait for the next read.
qsizetype unfinishedTail(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

std::optional<QByteArray> readAll(int fd, qsizetype maxBytes)
{
    QByteArray bytes;
    char buffer[readSize];
    for (;;) {
        // One byte past the cap tells a text of exactly the cap from a longer one.
        const qsizetype count = readSome(fd, buffer, std::min(readSize, maxBytes + 1 - bytes.size()));
        if (count == 0)
            return bytes;
        bytes.append(buffer, count);
        if (bytes.size() > maxBytes)
            return std::nullopt;
    }
}

WordReader::WordReader(int fd, qsizetype longestWord)
    : m_fd(fd)
    , m_longestWord(longestWord)
{
}

bool WordReader::fill()
{
    if (m_endOfText)
        return false;
    QByteArray bytes = std::exchange(m_carry, {});
    const qsizetype kept = bytes.size();
    bytes.resize(kept + readSize);
    const qsizetype count = readSome(m_fd, bytes.data() + kept, readSize);
    bytes.resize(kept + count);
    if (count == 0) {
        m_endOfText = true; // what is left decodes as it stands
    } else {
        const qsizetype tail = unfinishedTail(bytes);
        m_carry = bytes.last(tail);
        bytes.chop(tail);
    }
    m_piece = QString::fromUtf8(bytes);
    m_pos = 0;
    return !m_piece.isEmpty() || !m_endOfText;
}

bool WordReader::next(QString &word)
{
    word.clear();
    for (;;) {
        while (m_pos < m_piece.size()) {
            const QChar unit = m_piece[m_pos];
            if (unit.isSpace()) {
                ++m_pos;
                if (!word.isEmpty())
                    return true;
                continue;
            }
            qsizetype end = m_pos + 1;
            while (end < m_piece.size() && !m_piece[end].isSpace())
                ++end;
            if (word.size() + (end - m_pos) > m_longestWord) {
                throw Error(u"A word on standard input is longer than %1 characters: it cannot be a word of a "
                            "play"_s.arg(m_longestWord));
            }
            word += QStringView(m_piece).sliced(m_pos, end - m_pos);
            m_pos = end;
        }
        if (!fill())
            return !word.isEmpty();
    }
}

} // namespace Raveridizi
