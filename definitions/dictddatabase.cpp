#include "dictddatabase.h"

#include "error.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace Raveridizi {

namespace {

QString dataFileIn(const QString &folder, const QString &name)
{
    const QString compressed = folder + u'/' + name + QStringLiteral(".dict.dz");
    return QFileInfo::exists(compressed) ? compressed : folder + u'/' + name + QStringLiteral(".dict");
}

int base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Nothing in a dictd file is near 2^60 bytes; ten digits never overflow.
std::optional<quint64> base64Number(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    quint64 value = 0;
    for (const char c : digits) {
        const int digit = base64Digit(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 64 + quint64(digit);
    }
    return value;
}

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char foldedCase(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

DictdDatabase::DictdDatabase(const QString &folder, const QString &name)
    : DictdDatabase(folder + u'/' + name + QStringLiteral(".index"), dataFileIn(folder, name),
                    dataFileIn(folder, name).endsWith(QStringLiteral(".dz")) ? DictdData::Format::Dictzip
                                                                             : DictdData::Format::Plain)
{
}

DictdDatabase::DictdDatabase(const QString &indexFile, const QString &dataFile, DictdData::Format format)
    : m_indexName(indexFile)
    , m_indexFile(indexFile)
    , m_data(dataFile, format)
{
    if (!m_indexFile.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("The dictionary index %1 cannot be opened: %2")
                        .arg(indexFile, m_indexFile.errorString()));
    }
    const qsizetype size = m_indexFile.size();
    if (size > 0) {
        const uchar *data = m_indexFile.map(0, size);
        if (!data) {
            throw Error(QStringLiteral("The dictionary index %1 cannot be mapped: %2")
                            .arg(indexFile, m_indexFile.errorString()));
        }
        m_index = QByteArrayView(reinterpret_cast<const char *>(data), size);
    }
    // dictfmt --allchars lists this entry. Its exact place depends on the
    // very order it announces, but in either order it comes before every
    // headword that starts with a letter: only the lines before those are read.
    static constexpr QByteArrayView allCharsLine("00-database-allchars\t");
    for (qsizetype at = 0; at < m_index.size() && !m_allChars;) {
        const QByteArrayView line = lineAt(at);
        if (!line.isEmpty() && line.front() >= 'A')
            break;
        m_allChars = line.startsWith(allCharsLine);
        at += line.size() + 1;
    }
}

bool DictdDatabase::isInstalled(const QString &folder, const QString &name)
{
    return QFileInfo::exists(folder + u'/' + name + QStringLiteral(".index"));
}

QByteArray DictdDatabase::sortKey(QByteArrayView headword) const
{
    QByteArray key;
    key.reserve(headword.size());
    for (const char c : headword) {
        if (m_allChars || isAsciiLetterOrDigit(c) || c == ' ' || c == '\t')
            key += foldedCase(c);
    }
    return key;
}

qsizetype DictdDatabase::lineStartBefore(qsizetype at) const
{
    while (at > 0 && m_index[at - 1] != '\n')
        --at;
    return at;
}

QByteArrayView DictdDatabase::lineAt(qsizetype start) const
{
    const qsizetype end = m_index.indexOf('\n', start);
    return m_index.sliced(start, (end < 0 ? m_index.size() : end) - start);
}

DictdDatabase::Entry DictdDatabase::parseLine(QByteArrayView line) const
{
    const qsizetype firstTab = line.indexOf('\t');
    const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
    const auto fail = [&](const QString &why) {
        const qsizetype shown = std::min<qsizetype>(line.size(), 60);
        return Error(QStringLiteral("The dictionary index %1 is damaged: %2 in the line \"%3\"")
                         .arg(m_indexName, why, QString::fromUtf8(line.first(shown))));
    };
    if (secondTab < 0)
        throw fail(QStringLiteral("no headword, offset and length"));
    // A fourth field (dictfmt's original headword for a folded one) may follow.
    qsizetype lengthEnd = line.indexOf('\t', secondTab + 1);
    if (lengthEnd < 0)
        lengthEnd = line.size();
    const std::optional<quint64> offset = base64Number(line.sliced(firstTab + 1, secondTab - firstTab - 1));
    const std::optional<quint64> length = base64Number(line.sliced(secondTab + 1, lengthEnd - secondTab - 1));
    if (!offset || !length)
        throw fail(QStringLiteral("an offset or length that is not dictd's base 64"));
    return { line.first(firstTab).toByteArray(), *offset, *length };
}

QList<DictdDatabase::Entry> DictdDatabase::find(QByteArrayView word) const
{
    const QByteArray key = sortKey(word);
    QList<Entry> found;
    if (key.isEmpty())
        return found;
    const auto keyOf = [this](QByteArrayView line) {
        const qsizetype tab = line.indexOf('\t');
        return sortKey(tab < 0 ? line : line.first(tab));
    };
    // The first line whose key is not less than the word's. low is always a
    // line start with only smaller keys before it; each step halves the byte
    // range and steps back to the start of the line it lands in.
    qsizetype low = 0;
    qsizetype high = m_index.size();
    while (low < high) {
        const qsizetype start = lineStartBefore(low + (high - low) / 2);
        const QByteArrayView line = lineAt(start);
        if (keyOf(line) >= key)
            high = start; // low is a line start too, so start >= low
        else
            low = start + line.size() + 1;
    }
    for (qsizetype at = low; at < m_index.size();) {
        const QByteArrayView line = lineAt(at);
        at += line.size() + 1;
        if (line.isEmpty())
            continue;
        if (keyOf(line) != key)
            break;
        const Entry entry = parseLine(line);
        const bool seen = std::any_of(found.cbegin(), found.cend(), [&](const Entry &e) {
            return e.offset == entry.offset && e.length == entry.length;
        });
        if (!seen)
            found.append(entry);
    }
    return found;
}

QByteArray DictdDatabase::read(const Entry &entry) const
{
    return m_data.read(entry.offset, entry.length);
}

QList<QByteArray> DictdDatabase::definitions(QByteArrayView word) const
{
    QList<QByteArray> texts;
    for (const Entry &entry : find(word))
        texts.append(read(entry));
    return texts;
}

} // namespace Raveridizi
