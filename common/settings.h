#pragma once

// The program's settings, read once from an INI file in the user's
// configuration folder ($XDG_CONFIG_HOME/Raveridizi/raveridizi.conf, usually
// ~/.config/Raveridizi/raveridizi.conf). Only the word tools write to it, one
// key (see settingsupdate.h), leaving the rest of the file as it was.

#include <QString>

namespace Raveridizi {

// The web dictionary's host when the settings name none.
inline constexpr QLatin1StringView defaultWebDictionaryHost("www.thefreedictionary.com");
// How long the judge screen shows a verdict when the settings say nothing.
inline constexpr int defaultJudgeClearSeconds = 10;

struct Settings
{
    QString definitionServiceHost;
    QString definitionServiceKey; // a secret: never shown, logged or printed
    QString webDictionaryHost;
    QString fileName; // where they were read from, for messages
    QString definitionSource = QStringLiteral("auto"); // as written; checked where it is used
    QString dictionaryFolder = QStringLiteral("/usr/share/dictd"); // the dictd databases (GCIDE)
    QString dictServer = {}; // dict://host[:port][/database]; empty for none; checked where it is used
    QString judgeClearSeconds = QString::number(defaultJudgeClearSeconds); // as written; see judgeClearSeconds()
    QString studyTimerSeconds = QStringLiteral("0"); // as written; see studyTimerSeconds()

    static QString defaultFileName();
    // The settings in `fileName`, the defaults where it names none or when
    // there is no such file. Throws Error, without waiting, when the file is
    // there but is no regular file (a FIFO, a folder) or cannot be read.
    static Settings load(const QString &fileName = defaultFileName());
};

// For a window that starts whatever the file holds: the settings in
// `fileName`; when they cannot be read, the defaults under that file's name
// and web dictionary host, with the reason in `error` (empty when read), which
// the window shows in place of what the settings would have given.
Settings loadSettingsOrDefaults(QString &error, const QString &fileName = Settings::defaultFileName());

// How long the judge screen shows a verdict before it clears itself: the
// setting JudgeClearSeconds, a whole number of seconds from 1 to a day.
// Throws Error, naming the setting and the file, for any other value; the
// caller then goes on with the default.
int judgeClearSeconds(const Settings &settings);

// How long a study question waits for its answer: the setting
// StudyTimerSeconds, a whole number of seconds up to an hour; 0 (or no
// setting) for no timer. Throws Error, naming the setting and the file, for
// any other value; the caller then runs no timer.
int studyTimerSeconds(const Settings &settings);

// A setting's value as a message quotes it: in double quotes, at most its
// first 40 characters and only up to the first one that a terminal or a box
// would not show as itself (a line break, an escape), a "…" after a cut.
QString quotedSettingValue(QStringView value);

} // namespace Raveridizi
