#include "xml/xmlbytes.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

namespace Raveridizi::Xml {

Answer answerOf(QByteArrayView bytes)
{
    const std::optional<QStringConverter::Encoding> wide = QStringConverter::encodingForData(bytes, u'<');
    if (wide && *wide != QStringConverter::Utf8)
        return {bytes.toByteArray(), withLineFeeds(QString(QStringDecoder(*wide).decode(bytes)).toUtf8())};
    QByteArray text = QByteArray::fromRawData(bytes.data(), bytes.size());
    if (text.contains('\r'))
        text = withLineFeeds(std::move(text));
    return {text, text.startsWith("\xEF\xBB\xBF") ? text.sliced(3) : text};
}

QString scrubbed(const Scrub &scrub, QString text)
{
    return scrub ? scrub(std::move(text)) : text;
}

XmlParseFailure failureAt(QString reason, QByteArrayView utf8, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, utf8.size());
    qsizetype line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const char c = utf8[i];
        if (c == '\n' || (c == '\r' && (i + 1 == utf8.size() || utf8[i + 1] != '\n'))) {
            ++line;
            lineStart = i + 1;
        }
    }
    qsizetype lineEnd = lineStart;
    while (lineEnd < utf8.size() && utf8[lineEnd] != '\r' && utf8[lineEnd] != '\n')
        ++lineEnd;
    return {std::move(reason), line, QString::fromUtf8(utf8.sliced(lineStart, lineEnd - lineStart))};
}

bool contains(QByteArrayView text, QByteArrayView part)
{
    return !text.isEmpty() && memmem(text.data(), size_t(text.size()), part.data(), size_t(part.size()));
}

QByteArray withLineFeeds(QByteArray text)
{
    qsizetype to = 0;
    char *data = text.data(); // detaches borrowed bytes: only when a CR is there
    for (qsizetype from = 0; from < text.size(); ++from) {
        if (data[from] == '\r') {
            data[to++] = '\n';
            if (from + 1 < text.size() && data[from + 1] == '\n')
                ++from;
        } else {
            data[to++] = data[from];
        }
    }
    text.truncate(to);
    return text;
}

qsizetype startOfLine(QByteArrayView text, long line)
{
    qsizetype start = 0;
    for (long at = 1; at < line; ++at) {
        const qsizetype next = text.indexOf('\n', start);
        if (next < 0)
            break;
        start = next + 1;
    }
    return start;
}

} // namespace Raveridizi::Xml
