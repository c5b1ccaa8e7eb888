#include "applicationtitle.h"

#include "casemapping.h"

#include <QCoreApplication>

namespace Raveridizi {

QString applicationTitleFor(const QString &executablePath)
{
    QString name = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.front() + lowerCased(name.mid(1));
}

QString applicationTitle()
{
    static const QString title = applicationTitleFor(QCoreApplication::applicationFilePath());
    return title;
}

} // namespace Raveridizi
