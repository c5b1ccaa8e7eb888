#include "wordlistfile.h"

#include "wordfile.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace Raveridizi {

QString wordListFile(const QString &given)
{
    if (!given.isEmpty())
        return given;
    const QString name = WordFile::defaultFileName();
    // Whatever has the name here is the user's list, even when reading it
    // fails (a broken link, a folder): that error says more than a silent
    // switch to another list.
    struct stat status;
    if (::lstat(QFile::encodeName(name).constData(), &status) == 0)
        return name;
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, u"raveridizi/"_s + name);
    return installed.isEmpty() ? name : installed;
}

QStringList installedWordListFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (QString &folder : folders)
        folder += u"/raveridizi"_s;
    return folders;
}

} // namespace Raveridizi
