#pragma once

#include <QIcon>

namespace Raveridizi {

// The program's icon: the 32 x 32 letter tile, with larger renderings of the
// same artwork for high-density screens.
QIcon applicationIcon();

} // namespace Raveridizi
