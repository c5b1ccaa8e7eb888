#include "percentencoding.h"

namespace Raveridizi {

static bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '-' || c == '.' || c == '_' || c == '~';
}

// UTF-8 of the text, with an unpaired surrogate written as U+FFFD (Qt's own
// encoder would give "?", which reads as a query mark in a URL).
static QByteArray utf8Of(const QString &text)
{
    QString copy = text;
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const QChar unit = copy.at(i);
        if (unit.isHighSurrogate() && i + 1 < copy.size() && copy.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            copy[i] = QChar::ReplacementCharacter;
    }
    return copy.toUtf8();
}

QByteArray percentEncodedSegment(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = utf8Of(text);
    QByteArray encoded;
    encoded.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded.append(ch);
        } else {
            encoded.append('%');
            encoded.append(hex[c >> 4]);
            encoded.append(hex[c & 0x0F]);
        }
    }
    return encoded;
}

} // namespace Raveridizi
