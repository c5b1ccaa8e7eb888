#include "definitionsource.h"

#include "error.h"
#include "wordnetdictionary.h"

namespace Raveridizi {

DefinitionSource chooseDefinitionSource(const Settings &settings, bool wordNetInstalled)
{
    const QString &value = settings.definitionSource;
    if (value.compare(QLatin1StringView("service"), Qt::CaseInsensitive) == 0)
        return DefinitionSource::Service;
    if (value.compare(QLatin1StringView("wordnet"), Qt::CaseInsensitive) == 0)
        return DefinitionSource::WordNet;
    if (value.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) != 0) {
        throw Error(QStringLiteral("DefinitionSource in %1 is %2: it must be auto, service or wordnet")
                        .arg(settings.fileName, quotedSettingValue(value)));
    }
    if (!settings.definitionServiceKey.isEmpty())
        return DefinitionSource::Service;
    return wordNetInstalled ? DefinitionSource::WordNet : DefinitionSource::None;
}

DefinitionSource chooseDefinitionSource(const Settings &settings)
{
    // The database is opened only when the choice depends on it.
    const bool needsWordNet = settings.definitionServiceKey.isEmpty()
        && settings.definitionSource.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) == 0;
    return chooseDefinitionSource(settings, needsWordNet && WordNetDictionary::isInstalled());
}

QString noDefinitionSourceText(const Settings &settings)
{
    return QStringLiteral("For definitions, install the WordNet database (the wordnet-base package) "
                          "or add DefinitionServiceKey to %1.")
        .arg(settings.fileName);
}

QString lookUpDefinition(DefinitionSource source, const QString &word, const Settings &settings,
                         const std::function<void(const QString &)> &showMarkup, const FetchOptions &options)
{
    switch (source) {
    case DefinitionSource::Service:
        return getdefinition(word, settings, showMarkup, options);
    case DefinitionSource::WordNet:
        return WordNetDictionary::definition(word);
    case DefinitionSource::None:
        break;
    }
    return noDefinitionSourceText(settings);
}

} // namespace Raveridizi
