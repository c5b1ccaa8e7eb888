#pragma once

// raveridizi-cli study: the cardbox from a terminal (study/cardbox.h). It
// needs Qt SQL, so it runs in raveridizi-cli-definitions with define and
// extract, and raveridizi-cli's checks start without loading it.
//   study                 - what is due today and tomorrow, per list and kind
//   study --import FILE   - adds the cards of an exported cardbox
//   study --export FILE   - writes the cardbox as text
// --cardbox FILE names another study file than the one in the data folder.

#include "commandline.h"
#include "outcome.h"

namespace Raveridizi::StudyCommands {

void study(const CommandLine &line, Outcome &outcome);

} // namespace Raveridizi::StudyCommands
