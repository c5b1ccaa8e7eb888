#pragma once

// raveridizi-cli runs define and extract in raveridizi-cli-definitions, a
// program of their own (see commandtable.cpp), installed at a fixed path
// from raveridizi-cli's folder.

#include "commandline.h"
#include "outcome.h"

namespace Raveridizi {

// Replaces this process with raveridizi-cli-definitions, given the same
// arguments. Returns only when that fails, with the reason in `outcome`.
void runDefinitionsProgram(const CommandLine &line, Outcome &outcome);

} // namespace Raveridizi
