#pragma once

// The commands of raveridizi-cli that need the definitions library, and so
// libcurl, the XML library and WordNet; they run in a program of their own
// (raveridizi-cli-definitions), which raveridizi-cli becomes for them:
//   define  - the window's definition source (definitionsource.h); the
//             definition text or, with --markup, the service's markup, both
//             as the window has them
//   extract - a saved answer loaded as the window loads a fetched one, then
//             extractDefinitionText()
// Their texts are printed with LF line ends, or with --crlf byte for byte as
// the window holds them. An error ends the command with the window's message
// on standard error.

#include "commandline.h"
#include "outcome.h"

namespace Raveridizi::DefinitionCommands {

void define(const CommandLine &line, Outcome &outcome);
void extract(const CommandLine &line, Outcome &outcome);

} // namespace Raveridizi::DefinitionCommands
