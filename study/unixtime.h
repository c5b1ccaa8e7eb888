#pragma once

// The study file keeps its times as Unix seconds, UTC.

#include <QDateTime>
#include <QTimeZone>

namespace Raveridizi {

inline QDateTime utcFromSeconds(qint64 seconds)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::UTC);
#else
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
#endif
}

} // namespace Raveridizi
