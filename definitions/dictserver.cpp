#include "dictserver.h"

#include "casemapping.h"
#include "definitiontext.h"
#include "dictanswer.h"
#include "gcidelayout.h"
#include "hostsetting.h"
#include "percentencoding.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

DictServerSetting checkedSetting(const Settings &settings)
{
    return checkedDictServerSetting(u"DictServer", settings.dictServer, settings.fileName);
}

// libcurl takes the word back out of the address at its colons and refuses
// control characters, so such a word cannot be asked for.
bool isAskable(const QString &word)
{
    return !word.isEmpty() && std::none_of(word.begin(), word.end(), [](QChar c) {
        return c == u':' || c.category() == QChar::Other_Control;
    });
}

// One definition as plain paragraphs, without its headword.
QString plainParagraphs(const DictDefinition &definition)
{
    QStringList lines = definition.lines;
    if (!lines.isEmpty() && lines.first().trimmed().compare(definition.headword, Qt::CaseInsensitive) == 0)
        lines.removeFirst();
    QString text;
    QString paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty()) {
            text += paragraph;
            text += definitionParagraphEnd;
        }
        paragraph.clear();
    };
    for (const QString &line : std::as_const(lines)) {
        const QString words = line.simplified();
        if (words.isEmpty()) {
            endParagraph();
            continue;
        }
        if (!paragraph.isEmpty())
            paragraph += u' ';
        paragraph += words;
    }
    endParagraph();
    return text;
}

bool isGcide(const DictDefinition &definition)
{
    return definition.database.compare(u"gcide"_s, Qt::CaseInsensitive) == 0;
}

// GCIDE's definitions laid out as GCIDE's own, every other as plain
// paragraphs, in the server's order (which keeps each database's together).
QString layOut(const QString &word, const QList<DictDefinition> &definitions)
{
    QString text;
    QString heading; // the last plain headword written
    for (qsizetype i = 0; i < definitions.size();) {
        if (isGcide(definitions[i])) {
            QList<QString> entries;
            for (; i < definitions.size() && isGcide(definitions[i]); ++i)
                entries.append(definitions[i].lines.join(u'\n'));
            text += gcideDefinitionText(word, entries);
            heading.clear();
            continue;
        }
        const DictDefinition &definition = definitions[i++];
        const QString body = plainParagraphs(definition);
        if (body.isEmpty())
            continue;
        const QString headword = upperCased(definition.headword.simplified());
        if (headword != heading) {
            text += headword;
            text += definitionParagraphEnd;
        }
        heading = headword;
        text += body;
    }
    return text;
}

} // namespace

QByteArray dictRequestUrl(const Settings &settings, const QString &word)
{
    const DictServerSetting server = checkedSetting(settings);
    return "dict://" + server.authority + "/d:" + percentEncodedSegment(lowerCased(word)) + ':' + server.database;
}

QString dictServerDefinition(const QString &word, const Settings &settings, const FetchOptions &options)
{
    const DictServerSetting server = checkedSetting(settings);
    if (!isAskable(word))
        return {};
    DictAnswer answer(QString::fromUtf8(server.authority), QString::fromUtf8(server.database));
    dictGet(dictRequestUrl(settings, word), QString::fromUtf8(server.authority), options,
            [&answer](const QByteArray &received) { return answer.read(received); });
    return layOut(word, answer.definitions());
}

} // namespace Raveridizi
