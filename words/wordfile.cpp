#include "wordfile.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char CtrlZ = 26;

// LF, CR and Ctrl-Z are the only bytes the line rules look at.
inline bool isLineControl(char c)
{
    return static_cast<unsigned char>(c) <= 26 && (c == LineFeed || c == CarriageReturn || c == CtrlZ);
}

// 0x80 in each byte of `v` that is zero, 0 in every other byte (no carries
// cross bytes, so the mask is exact).
inline quint64 zeroBytes(quint64 v)
{
    constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((v & low7) + low7) | v | low7);
}

inline quint64 load8(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The first byte of `bytes` that cutting lines at LF alone would get wrong: a
// Ctrl-Z, or a CR not followed by LF within `bytes` (a CR at the very end
// counts, as its follower is not known yet). Word lists have none, so this
// runs eight bytes at a time without a branch that depends on the data.
qsizetype firstIrregularByte(const char *bytes, qsizetype size)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    qsizetype i = 0;
    for (; i + 9 <= size; i += 8) {
        const quint64 here = load8(bytes + i);
        const quint64 next = load8(bytes + i + 1);
        const quint64 loneCr = zeroBytes(here ^ (ones * CarriageReturn)) & ~zeroBytes(next ^ (ones * LineFeed));
        if ((zeroBytes(here ^ (ones * CtrlZ)) | loneCr) != 0)
            break;
    }
    for (; i < size; ++i) {
        if (bytes[i] == CtrlZ || (bytes[i] == CarriageReturn && (i + 1 == size || bytes[i + 1] != LineFeed)))
            return i;
    }
    return size;
}

} // namespace

InOutError::InOutError(int code, QString message)
    : Error(std::move(message))
    , m_code(code)
{
}

InOutError InOutError::fromErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: // a folder on the way is a file: the word file cannot be there
        return InOutError(errnoValue, u"The specified file was not found"_s);
    case EACCES:
    case EPERM:
    case EISDIR: // a folder has the word file's name
        return InOutError(errnoValue, u"File access denied"_s);
    case EMFILE:
    case ENFILE:
        return InOutError(errnoValue, u"Too many open files"_s);
    default:
        return InOutError(errnoValue, u"I/O error %1"_s.arg(errnoValue));
    }
}

InOutError InOutError::notRegularFile(const QString &fileName)
{
    return InOutError(EINVAL, u"The word file \"%1\" is not a regular file"_s.arg(fileName));
}

WordFile::WordFile(const QString &fileName)
    : m_buffer(std::make_unique_for_overwrite<char[]>(bufferSize))
{
    // Without blocking: a FIFO would otherwise wait in open() for a writer.
    // Whatever is not a regular file is then refused before a byte is read;
    // a FIFO never ends and a device such as /dev/zero has no end either.
    const QByteArray name = QFile::encodeName(fileName);
    do {
        m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        throw InOutError::fromErrno(errno);
    struct stat status;
    if (::fstat(m_fd, &status) != 0) {
        const int fstatError = errno;
        ::close(std::exchange(m_fd, -1));
        throw InOutError::fromErrno(fstatError);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(std::exchange(m_fd, -1));
        // A folder keeps the message a read of it gives (EISDIR).
        if (S_ISDIR(status.st_mode))
            throw InOutError::fromErrno(EISDIR);
        throw InOutError::notRegularFile(fileName);
    }
    m_sizeWhenOpened = status.st_size;
    // A regular file reads as before: blocking, sequentially.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL); // a hint; its failure changes nothing
}

WordFile::~WordFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool WordFile::isAscii(const char *bytes, qsizetype size) noexcept
{
    quint64 seen = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8)
        seen |= load8(bytes + i);
    for (; i < size; ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

// Makes sure an unread byte is in the buffer; false at the end of the file.
bool WordFile::fill()
{
    if (m_pos < m_size)
        return true;
    if (m_endOfFile)
        return false;
    ssize_t count;
    do {
        count = ::read(m_fd, m_buffer.get(), bufferSize);
    } while (count < 0 && errno == EINTR);
    if (count < 0)
        throw InOutError::fromErrno(errno);
    m_pos = 0;
    m_size = count;
    m_regularEnd = firstIrregularByte(m_buffer.get(), m_size);
    m_bufferIsAscii = isAscii(m_buffer.get(), m_size);
    m_endOfFile = count == 0;
    return count > 0;
}

// Any line, byte by byte: the lines readLineBytes() leaves, and those after
// a refill.
QByteArrayView WordFile::readIrregularLineBytes()
{
    m_gathered.resize(0);
    bool gathering = false;
    bool cut = false;
    // Gathers a piece of the line, up to the longest line kept.
    const auto gather = [&](const char *from, qsizetype count) {
        if (m_longestLine >= 0 && m_gathered.size() + count > m_longestLine) {
            count = m_longestLine - m_gathered.size();
            cut = true;
        }
        m_gathered.append(from, count);
    };
    while (fill()) {
        const char *const start = m_buffer.get() + m_pos;
        const char *const end = m_buffer.get() + m_size;
        const char *p = start;
        while (p != end && !isLineControl(*p))
            ++p;

        if (p == end) { // the line goes on in the next read
            gather(start, p - start);
            gathering = true;
            m_pos = m_size;
            continue;
        }

        const char *next; // where reading goes on after this line
        if (*p == LineFeed) {
            next = p + 1;
        } else if (*p == CtrlZ) {
            next = p; // left unread: it ends the text, which atEnd() reports
        } else if (p + 1 != end && p[1] == LineFeed) {
            next = p + 2;
        } else { // a CR not followed by LF (or not yet known to be) is dropped
            gather(start, p - start);
            gathering = true;
            m_pos = p + 1 - m_buffer.get();
            continue;
        }
        m_pos = next - m_buffer.get();
        if (!gathering) {
            m_lineIsAscii = isAscii(start, p - start);
            return QByteArrayView(start, p);
        }
        gather(start, p - start);
        break;
    }
    if (cut)
        ++m_cutLines;
    m_lineIsAscii = isAscii(m_gathered.constData(), m_gathered.size());
    return m_gathered;
}

QString WordFile::readLine()
{
    return decoded(readLineBytes());
}

QString WordFile::decoded(QByteArrayView lineBytes)
{
    // QString::fromUtf8() would drop a leading byte-order mark.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(lineBytes);
}

void WordFile::setLongestLine(qsizetype bytes)
{
    // A line that ends inside the buffer is handed out whole by the inline
    // path, so no shorter limit could be kept.
    Q_ASSERT(bytes >= bufferSize);
    m_longestLine = bytes;
}

void WordFile::close()
{
    const int fd = std::exchange(m_fd, -1);
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    if (fd >= 0 && ::close(fd) != 0)
        throw InOutError::fromErrno(errno);
}

} // namespace Raveridizi
