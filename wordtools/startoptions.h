#pragma once

// What raveridizi-tools is started with: [--mode MODE] [QUERY]. The window
// opens in that mode with that query, as if it had been typed (in Judge
// mode, submitted).

#include "wordquery.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Raveridizi {

struct StartOptions
{
    std::optional<QueryMode> mode;
    QString query;
};

// The options in `arguments`, those after the program's name that Qt left
// (it takes its own, such as -platform). MODE is anagram, subanagram,
// pattern, hooks or judge, in any letter case. Throws Error with the fault
// for anything else.
StartOptions readStartOptions(const QStringList &arguments);

} // namespace Raveridizi
