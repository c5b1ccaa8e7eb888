#include "settings.h"

#include "errors.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

namespace {

// How much of a setting's value a message quotes.
constexpr qsizetype quotedLength = 40;

// QSettings would block in open() on a FIFO, and takes a file it cannot read
// for an empty one, which would drop a key the user set without a word. So
// the file is tried first: opened without waiting, then refused unless it is
// a regular file. A file that is not there holds no settings.
void checkSettingsFile(const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return;
        throw Error(u"The settings file \"%1\" cannot be read: %2"_s.arg(fileName,
                                                                      QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular)
        throw Error(u"The settings file \"%1\" is not a regular file"_s.arg(fileName));
}

} // namespace

QString Settings::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Raveridizi/raveridizi.conf");
}

Settings Settings::load(const QString &fileName)
{
    checkSettingsFile(fileName);
    const QSettings file(fileName, QSettings::IniFormat);
    if (file.status() == QSettings::AccessError)
        throw Error(u"The settings file \"%1\" cannot be read"_s.arg(fileName));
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
        .judgeClearSeconds = text("JudgeClearSeconds", QByteArray::number(defaultJudgeClearSeconds).constData()),
        .studyTimerSeconds = text("StudyTimerSeconds", "0"),
    };
}

Settings loadSettingsOrDefaults(QString &error, const QString &fileName)
{
    try {
        return Settings::load(fileName);
    } catch (const std::exception &failure) {
        error = innermostMessage(failure);
        Settings defaults;
        defaults.fileName = fileName;
        defaults.webDictionaryHost = defaultWebDictionaryHost;
        return defaults;
    }
}

int judgeClearSeconds(const Settings &settings)
{
    constexpr int longest = 24 * 60 * 60;
    bool ok = false;
    const int seconds = settings.judgeClearSeconds.toInt(&ok);
    if (!ok || seconds < 1 || seconds > longest) {
        throw Error(u"The setting JudgeClearSeconds in %1 must be a whole number of seconds from 1 to %2, but it is %3"_s
                        .arg(settings.fileName, QString::number(longest),
                             quotedSettingValue(settings.judgeClearSeconds)));
    }
    return seconds;
}

int studyTimerSeconds(const Settings &settings)
{
    constexpr int longest = 60 * 60;
    bool ok = false;
    const int seconds = settings.studyTimerSeconds.toInt(&ok);
    if (!ok || seconds < 0 || seconds > longest) {
        throw Error(u"The setting StudyTimerSeconds in %1 must be a whole number of seconds from 0 (no timer) to %2, "
                    "but it is %3"_s.arg(settings.fileName, QString::number(longest),
                                         quotedSettingValue(settings.studyTimerSeconds)));
    }
    return seconds;
}

QString quotedSettingValue(QStringView value)
{
    qsizetype end = 0;
    while (end < value.size() && end < quotedLength && value[end].isPrint())
        ++end;
    return u'"' + value.first(end).toString() + (end < value.size() ? u"\u2026\""_s : u"\""_s);
}

} // namespace Raveridizi
