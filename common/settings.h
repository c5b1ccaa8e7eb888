#pragma once

// The program's settings, read once from an INI file in the user's
// configuration folder ($XDG_CONFIG_HOME/Raveridizi/raveridizi.conf, usually
// ~/.config/Raveridizi/raveridizi.conf). The program never writes the file.

#include <QString>

namespace Raveridizi {

struct Settings
{
    QString definitionServiceHost;
    QString definitionServiceKey; // a secret: never shown, logged or printed
    QString webDictionaryHost;
    QString fileName; // where they were read from, for messages
    QString definitionSource = QStringLiteral("auto"); // as written; checked where it is used

    static QString defaultFileName();
    static Settings load(const QString &fileName = defaultFileName());
};

} // namespace Raveridizi
