#include "definitionrequest.h"

#include "casemapping.h"
#include "definitionextraction.h"
#include "percentencoding.h"
#include "xmldocument.h"

namespace Raveridizi {

static QString parseErrorMessage(const QString &reason, qsizetype line, const QString &sourceText)
{
    return reason + QStringLiteral("\r\nLine: ") + QString::number(line) + QStringLiteral("\r\n")
        + sourceText.left(40);
}

ParseError::ParseError(const QString &reason, qsizetype line, const QString &sourceText)
    : Error(parseErrorMessage(reason, line, sourceText))
{
}

QByteArray requestUrl(const Settings &settings, const QString &word)
{
    const QByteArray host = settings.definitionServiceHost.toUtf8();
    const bool hasScheme = host.startsWith("http://") || host.startsWith("https://");
    return (hasScheme ? QByteArray() : QByteArrayLiteral("https://")) + host
        + QByteArrayLiteral("/api/v1/references/collegiate/xml/")
        + percentEncodedSegment(lowerCased(word)) + QByteArrayLiteral("?key=")
        + percentEncodedSegment(settings.definitionServiceKey);
}

void loadAnswer(XmlDocument &document, QByteArrayView answer)
{
    if (!document.load(answer)) {
        const XmlParseFailure &failure = document.failure();
        throw ParseError(failure.reason, failure.line, failure.sourceText);
    }
}

// Fetches the answer and loads it into `document`, or throws the ParseError that says why not.
static void load(XmlDocument &document, const QByteArray &url, const Settings &settings,
                 const FetchOptions &options)
{
    QByteArray answer;
    try {
        answer = httpGet(url, options);
    } catch (const FetchError &e) {
        // The reason never names the URL; drop the key all the same should a
        // library ever start quoting it.
        QString reason = e.message();
        reason.replace(settings.definitionServiceKey, QStringLiteral("(key)"));
        throw ParseError(reason, 0, QString());
    }
    loadAnswer(document, answer);
}

QString getdefinition(const QString &word, const Settings &settings,
                      const std::function<void(const QString &)> &showMarkup,
                      const FetchOptions &options)
{
    if (settings.definitionServiceKey.isEmpty()) {
        throw Error(QStringLiteral("No key is set for the dictionary service: add "
                                   "DefinitionServiceKey to %1")
                        .arg(settings.fileName));
    }
    XmlDocument document;
    load(document, requestUrl(settings, word), settings, options);
    showMarkup(document.xml());
    return extractDefinitionText(document).value_or(QString());
}

} // namespace Raveridizi
