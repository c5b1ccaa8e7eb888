#pragma once

// The word check: the query is upper-cased (one UTF-16 unit per unit), every
// line of the word file is read and upper-cased the same way; a line equal to
// the query is the exact match, and unless onlyExact is set every other line
// that contains the query is collected as the file writes it, in file order.

#include "wordfile.h"

#include <QString>
#include <QStringList>

namespace Raveridizi {

// Scans the whole word file and returns the exact match in capitals, or an
// empty text when there is none. Containing lines are appended to `containing`
// as they are found, so when an InOutError escapes, it holds what was found
// before the failure.
QString searchWordFile(const QString &query, bool onlyExact, QStringList &containing,
                       const QString &fileName = WordFile::defaultFileName());

} // namespace Raveridizi
