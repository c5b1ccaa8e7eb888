#pragma once

#include <QIcon>

// The program's icon: the 32 x 32 letter tile, with larger renderings of the
// same artwork for high-density screens.
QIcon applicationIcon();
