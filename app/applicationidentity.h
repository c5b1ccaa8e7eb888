#pragma once

// Who the program is to the desktop: its name and version, and the id of its
// desktop entry (raveridizi.desktop), by which docks and task switchers put
// its window with its launcher and icon. Qt shows the name where it names the
// program itself (the X window class, the tray item's title, the program in
// the accessibility tree); the title of error boxes and the tray tooltip stay
// the executable's (applicationtitle.h), and the settings file stays where
// settings.h puts it.

namespace Raveridizi {

void setApplicationIdentity();

} // namespace Raveridizi
