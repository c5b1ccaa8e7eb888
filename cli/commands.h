#pragma once

// The commands of raveridizi-cli over the window's libraries:
//   check   - searchWordFile(), the result list's items one a line (UTF-8, LF)
//   define  - the window's definition source (the service's getdefinition() or
//             WordNet); the definition text or, with --markup, the service's
//             markup, both as the window has them
//   extract - an XmlDocument loaded from a file or standard input, then
//             extractDefinitionText()
// An error ends the command with the window's message on standard error.

#include "commandline.h"
#include "outcome.h"

namespace Raveridizi {

Outcome run(const CommandLine &line);

} // namespace Raveridizi
