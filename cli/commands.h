#pragma once

// The commands of raveridizi-cli that need the definitions library, and so
// libcurl, the XML library and WordNet; they run in a program of their own
// (raveridizi-cli-definitions), which raveridizi-cli becomes for them:
//   define  - the window's definition source (the service's getdefinition() or
//             WordNet); the definition text or, with --markup, the service's
//             markup, both as the window has them
//   extract - an XmlDocument loaded from a file or standard input, then
//             extractDefinitionText()
// An error ends the command with the window's message on standard error. Any
// other command runs as in raveridizi-cli (wordcommands.h).

#include "commandline.h"
#include "outcome.h"

namespace Raveridizi {

Outcome run(const CommandLine &line);

} // namespace Raveridizi
