#pragma once

#include <QByteArray>
#include <QString>

namespace Raveridizi {

// One URL path segment: the text in UTF-8, every byte other than A-Z a-z 0-9
// "-" "." "_" "~" written as "%" and two upper-case hex digits. The result is
// plain ASCII and never holds "/", "?" or "#", so it can't add a segment, a
// query or a fragment to the URL it goes into.
QByteArray percentEncodedSegment(const QString &text);

} // namespace Raveridizi
