#include "browserlookup.h"

#include "casemapping.h"
#include "percentencoding.h"

namespace Raveridizi {

QByteArray pageUrl(const Settings &settings, const QString &word)
{
    return QByteArrayLiteral("http://") + settings.webDictionaryHost.toUtf8() + '/'
        + percentEncodedSegment(lowerCased(word));
}

} // namespace Raveridizi
