#pragma once

// The program's settings, read once from an INI file in the user's
// configuration folder ($XDG_CONFIG_HOME/Raveridizi/raveridizi.conf, usually
// ~/.config/Raveridizi/raveridizi.conf). The program never writes the file.

#include <QString>

namespace Raveridizi {

// The web dictionary's host when the settings name none.
inline constexpr QLatin1StringView defaultWebDictionaryHost("www.thefreedictionary.com");

struct Settings
{
    QString definitionServiceHost;
    QString definitionServiceKey; // a secret: never shown, logged or printed
    QString webDictionaryHost;
    QString fileName; // where they were read from, for messages
    QString definitionSource = QStringLiteral("auto"); // as written; checked where it is used
    QString dictionaryFolder = QStringLiteral("/usr/share/dictd"); // the dictd databases (GCIDE)
    QString dictServer = {}; // dict://host[:port][/database]; empty for none; checked where it is used

    static QString defaultFileName();
    static Settings load(const QString &fileName = defaultFileName());
};

} // namespace Raveridizi
