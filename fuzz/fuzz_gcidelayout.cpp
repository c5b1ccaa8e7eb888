// GCIDE's layout of arbitrary text (taken as UTF-8): entries split at form
// feeds, for the headword "bat".
//
// The text must be empty or a headword paragraph in capitals followed by
// senses numbered 1, 2, 3... each ended by CR LF CR LF, whatever brackets,
// braces, backslashes or numbers the entries hold.

#include "expect.h"
#include "gcidelayout.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>

using namespace Raveridizi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = gcideDefinitionText(QStringLiteral("bat"), input.split(u'\f'));
    if (text.isEmpty())
        return 0;
    expect(text.endsWith(QStringLiteral("\r\n\r\n")), "the text ends with CR LF CR LF");
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\. "));
    QStringList paragraphs = text.split(QStringLiteral("\r\n\r\n"));
    paragraphs.removeLast();
    expect(!paragraphs.first().contains(numbered), "the text starts with a headword");
    int expected = 1;
    for (const QString &paragraph : paragraphs) {
        expect(!paragraph.isEmpty(), "no paragraph is empty");
        if (const QRegularExpressionMatch match = numbered.match(paragraph); match.hasMatch()) {
            expect(match.captured(1).toInt() == expected, "the senses are numbered 1, 2, 3... across entries");
            ++expected;
        }
    }
    expect(expected > 1, "a text has a sense");
    return 0;
}
