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
    // QSettings reads a value with a comma outside quotes as a list: it comes
    // back joined, so that a check sees the comma instead of an empty text.
    const auto text = [&](const char *key, const char *fallback) {
        const QVariant value = file.value(QLatin1StringView(key), QLatin1StringView(fallback));
        if (value.typeId() == QMetaType::QStringList)
            return value.toStringList().join(u',');
        return value.toString();
    };
    return {
        .definitionServiceHost = text("DefinitionServiceHost", "www.dictionaryapi.com"),
        .definitionServiceKey = text("DefinitionServiceKey", ""),
        .webDictionaryHost = text("WebDictionaryHost", defaultWebDictionaryHost.data()),
        .fileName = fileName,
        .definitionSource = text("DefinitionSource", "auto"),
        .dictionaryFolder = text("DictionaryFolder", "/usr/share/dictd"),
        .dictServer = text("DictServer", ""),
    };
}

} // namespace Raveridizi
