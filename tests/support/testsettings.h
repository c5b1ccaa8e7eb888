#pragma once

// Settings for tests. The program's own settings file: call
// useTemporaryConfig() before anything reads settings (initTestCase), then
// writeSettings() before creating the windows that read them. Or settings
// made in memory for a server, with settingsFor().

#include "settings.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A key of the service's form that no service knows.
inline const QString testKey = QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef");

// Settings that send lookups to `serviceHost` with the test key.
inline Raveridizi::Settings settingsFor(const QString &serviceHost)
{
    return { .definitionServiceHost = serviceHost,
             .definitionServiceKey = testKey,
             .webDictionaryHost = QStringLiteral("dictionary.test"),
             .fileName = QStringLiteral("/home/u/.config/Raveridizi/raveridizi.conf") };
}

inline void useTemporaryConfig(const QTemporaryDir &dir)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
}

inline bool writeSettings(const QByteArray &ini)
{
    const QString fileName = Raveridizi::Settings::defaultFileName();
    return QDir().mkpath(QFileInfo(fileName).path()) && writeFile(fileName, ini);
}

inline bool writeSettings(const QString &serviceHost, const QString &key = testKey,
                          const QString &webHost = QStringLiteral("dictionary.test"))
{
    return writeSettings(QStringLiteral("[General]\nDefinitionServiceHost=%1\nDefinitionServiceKey=%2\n"
                                        "WebDictionaryHost=%3\n")
                             .arg(serviceHost, key, webHost)
                             .toUtf8());
}
