// Percent-encoding of arbitrary UTF-16 (the input's bytes taken as
// little-endian units; an odd last byte is dropped).
//
// The result may hold only unreserved ASCII and "%" with two upper-case hex
// digits, may leave no unreserved byte encoded, and must decode back to the
// input's UTF-8 with every lone surrogate written as U+FFFD. That UTF-8 is
// worked out here unit by unit, not by Qt, which the encoder uses.

#include "expect.h"
#include "percentencoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

using namespace Raveridizi;

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

int upperHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

QByteArray utf8Of(const QString &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const char16_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        if (high && next >= 0xDC00 && next <= 0xDFFF) {
            appendUtf8(out, 0x10000 + (char32_t(unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));

    const QByteArray encoded = percentEncodedSegment(text);
    QByteArray decoded;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            expect(isUnreserved(encoded[i]), "only unreserved characters stand unencoded");
            decoded += encoded[i];
            continue;
        }
        expect(i + 2 < encoded.size(), "a percent sign has two digits after it");
        const int high = upperHexValue(encoded[i + 1]);
        const int low = upperHexValue(encoded[i + 2]);
        expect(high >= 0 && low >= 0, "the digits are upper-case hexadecimal");
        const char byte = char(high << 4 | low);
        expect(!isUnreserved(byte), "no unreserved character is encoded");
        decoded += byte;
        i += 2;
    }
    expect(decoded == utf8Of(text), "the result decodes back to the text's UTF-8");
    return 0;
}
