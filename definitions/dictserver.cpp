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

// One definition as plain paragraphs, without its headword: the words of a
// paragraph's lines joined by single spaces (as QString::simplified() would),
// written straight into the text, so a definition of millions of short lines
// costs no string a line.
QString plainParagraphs(const DictDefinition &definition)
{
    QStringView rest = definition.text;
    const qsizetype firstEnd = rest.indexOf(u'\n');
    const QStringView first = firstEnd < 0 ? rest : rest.first(firstEnd);
    if (first.trimmed().compare(definition.headword, Qt::CaseInsensitive) == 0)
        rest = firstEnd < 0 ? QStringView() : rest.sliced(firstEnd + 1);
    QString text;
    bool inParagraph = false;
    while (!rest.isEmpty()) {
        const qsizetype lineEnd = rest.indexOf(u'\n');
        const QStringView line = lineEnd < 0 ? rest : rest.first(lineEnd);
        rest = lineEnd < 0 ? QStringView() : rest.sliced(lineEnd + 1);
        for (qsizetype at = 0; at < line.size();) {
            if (line[at].isSpace()) {
                ++at;
                continue;
            }
            qsizetype wordEnd = at;
            while (wordEnd < line.size() && !line[wordEnd].isSpace())
                ++wordEnd;
            if (inParagraph)
                text += u' ';
            text += line.sliced(at, wordEnd - at);
            inParagraph = true;
            at = wordEnd;
        }
        if (line.trimmed().isEmpty() && inParagraph) {
            text += definitionParagraphEnd;
            inParagraph = false;
        }
    }
    if (inParagraph)
        text += definitionParagraphEnd;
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
                entries.append(definitions[i].text);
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
