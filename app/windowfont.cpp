#include "windowfont.h"

#include <QFontDatabase>

namespace Raveridizi {

static bool haveTahoma()
{
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        return true;
    // Debian's fonts-wine ships a metric-compatible Tahoma outside fontconfig's path.
    return QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) >= 0;
}

QFont windowFont()
{
    static const bool tahoma = haveTahoma();
    QFont font = tahoma ? QFont(QStringLiteral("Tahoma")) : QFont();
    font.setPointSize(8);
    return font;
}

LayoutScale::LayoutScale(int logicalDpi)
    : m_logicalDpi(logicalDpi)
{
}

int LayoutScale::operator()(int length) const
{
    constexpr int designDpi = 96;
    return (length * m_logicalDpi + designDpi / 2) / designDpi;
}

} // namespace Raveridizi
