#pragma once

// Not for the program: the word check done the plain way, every line decoded
// and upper-cased as a QString, exactly as the rules read. searchWordFile()
// must give the same results; the tests hold it to that and the benchmark
// measures how much faster it is.

#include <QString>
#include <QStringList>

namespace Raveridizi {

QString searchWordFilePlainly(const QString &query, bool onlyExact, QStringList &containing,
                              const QString &fileName);

} // namespace Raveridizi
