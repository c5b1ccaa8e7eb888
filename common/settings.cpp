#include "settings.h"

#include <QSettings>

namespace Raveridizi {

QString Settings::defaultFileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Raveridizi"),
                     QStringLiteral("raveridizi"))
        .fileName();
}

Settings Settings::load(const QString &fileName)
{
    const QSettings file(fileName, QSettings::IniFormat);
    const auto text = [&](const char *key, const char *fallback) {
        return file.value(QLatin1StringView(key), QLatin1StringView(fallback)).toString();
    };
    return {
        .definitionServiceHost = text("DefinitionServiceHost", "www.dictionaryapi.com"),
        .definitionServiceKey = text("DefinitionServiceKey", ""),
        .webDictionaryHost = text("WebDictionaryHost", "www.thefreedictionary.com"),
        .fileName = fileName,
    };
}

} // namespace Raveridizi
