#pragma once

// Points the program's settings at a folder of the test's own: call
// useTemporaryConfig() before anything reads settings (initTestCase), then
// writeSettings() before creating the windows that read them.

#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

inline void useTemporaryConfig(const QTemporaryDir &dir)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
}

inline bool writeSettings(const QByteArray &ini)
{
    const QString fileName = Raveridizi::Settings::defaultFileName();
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ini) == ini.size();
}

inline bool writeSettings(const QString &serviceHost, const QString &key,
                          const QString &webHost = QStringLiteral("dictionary.test"))
{
    return writeSettings(QStringLiteral("[General]\nDefinitionServiceHost=%1\nDefinitionServiceKey=%2\n"
                                        "WebDictionaryHost=%3\n")
                             .arg(serviceHost, key, webHost)
                             .toUtf8());
}
