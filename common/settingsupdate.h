#pragma once

// Writing one setting into the user's settings file without touching the
// rest of it. QSettings would rewrite the whole file from what it parsed,
// dropping the user's comments, blank lines and layout; the file holds a
// secret the user wrote by hand, so everything but the one key's line stays
// byte for byte.
//
// The file is read as lines. A key of the [General] group (written under
// [General], or before any group) is found by its name before "="; each of
// its lines is replaced, its line end kept. A key not there yet is added
// after the group's last line that is not blank, or, with no such group, in
// a new [General] group at the end. The result replaces the file at once
// (written beside it, then renamed), with the file's permissions; a new file
// is readable by its owner alone, as the settings file should be.

#include <QLatin1StringView>
#include <QString>

namespace Raveridizi {

// Sets `key` of the [General] group to `value`, quoted and escaped as
// QSettings reads it back. Throws Error when the file cannot be read or
// written; the file is then as it was.
void updateSetting(const QString &fileName, QLatin1StringView key, const QString &value);

} // namespace Raveridizi
