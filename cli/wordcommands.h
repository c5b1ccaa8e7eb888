#pragma once

// The commands of raveridizi-cli that need the word list alone, over the
// words library:
//   check   - searchWordFile(), the result list's items one a line
//   judge   - one verdict for a whole play, or one a word with --each
//   search  - the lines that match a pattern
//   anagram - the lines a rack of tiles makes
//   hooks   - the letters that go before or after a word
// They also answer --help, --version and a usage error. Nothing here needs
// the network or the XML library, so this program starts without them.

#include "commandline.h"
#include "outcome.h"

#include <QString>

namespace Raveridizi {

// Runs any command but define and extract into `outcome`; throws the
// command's error.
void runWordCommand(const CommandLine &line, Outcome &outcome);

} // namespace Raveridizi
