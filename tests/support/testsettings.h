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
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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

// Settings files that are there but cannot be read as one, as rows of a
// test's data: the column "kind" says what makeUnreadableSettings() puts in
// place, "message" the error that refuses it (%1: the file's name).
inline void addUnreadableSettingsRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("The settings file \"%1\" is not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder")
                            << QStringLiteral("The settings file \"%1\" is not a regular file");
    QTest::newRow("link to itself") << QStringLiteral("loop")
                                    << QStringLiteral("The settings file \"%1\" cannot be read: Too many levels "
                                                      "of symbolic links");
}

// Puts a settings file of `kind` (see above) at `fileName`, where nothing is.
[[nodiscard]] inline bool makeUnreadableSettings(const QString &kind, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    if (kind == QStringLiteral("fifo"))
        return ::mkfifo(path.constData(), 0600) == 0;
    if (kind == QStringLiteral("folder"))
        return ::mkdir(path.constData(), 0700) == 0;
    return ::symlink(path.constData(), path.constData()) == 0;
}
