#include "settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace Raveridizi {

QString Settings::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Raveridizi/raveridizi.conf");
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
        .webDictionaryHost = text("WebDictionaryHost", defaultWebDictionaryHost.data()),
        .fileName = fileName,
        .definitionSource = text("DefinitionSource", "auto"),
    };
}

} // namespace Raveridizi
