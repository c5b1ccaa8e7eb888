#pragma once

#include <QString>

namespace Raveridizi {

// The title the program shows in error boxes and as its tray tooltip: the
// executable's file name without its folder, cut at the first ".", with every
// character after the first lower-cased ("RaVeR.exe" -> "Raver").
QString applicationTitleFor(const QString &executablePath);

// The title of this process, from its own executable.
QString applicationTitle();

} // namespace Raveridizi
