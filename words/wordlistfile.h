#pragma once

// Which word list a program reads when the user names none on its command
// line or in its settings: the one in the current folder, then the installed
// one. raveridizi-cli and raveridizi-tools both find it here.

#include <QString>
#include <QStringList>

namespace Raveridizi {

// `given` when set, else the default name in the current folder when anything
// has that name there, else the installed list (raveridizi/<default name> in
// an XDG data folder). When none is found, the default name, so that reading
// it says the file was not found.
QString wordListFile(const QString &given);

// The folders wordListFile() looks in for the installed list, in order:
// raveridizi/ in each XDG data folder.
QStringList installedWordListFolders();

} // namespace Raveridizi
