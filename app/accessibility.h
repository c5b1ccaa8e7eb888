#pragma once

// How the program's own widgets read to assistive technology (a screen reader
// reaches them over AT-SPI on Linux). Qt reads its standard controls by
// itself; the controls' names are set where they are made. Two things it would
// get wrong are put right here: the main window, a plain QWidget, would read as
// a filler rather than a window, and the definition panel, once it has a name
// of its own, would give no way to read its text.

namespace Raveridizi {

// Call once, before the windows are made.
void installAccessibleInterfaces();

} // namespace Raveridizi
