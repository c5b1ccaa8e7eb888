#pragma once

// The commands of raveridizi-cli that need the word list alone, over the
// words library:
//   check   - searchWordFile(), the result list's items one a line
//   judge   - one verdict for a whole play, or one a word with --each
//   search  - the lines that match a pattern
//   anagram - the lines a rack of tiles makes
//   hooks   - the letters that go before or after a word
// Nothing here needs the network or the XML library, so raveridizi-cli runs
// them without loading those.

#include "commandline.h"
#include "outcome.h"

#include <QString>

namespace Raveridizi {

// The word list a command reads: `given` (--file) when set, else the default
// name in the current folder when anything has that name there, else the
// installed list (raveridizi/<default name> in an XDG data folder). When none
// is found, the default name, so that reading it says the file was not found.
QString wordListFile(const QString &given);

namespace WordListCommands {

// The longest word judge takes from standard input, in UTF-16 units: far
// longer than any word of a game, short enough that an endless stream
// without white space ends at once in an error.
inline constexpr qsizetype longestInputWord = 64 * 1024;

void check(const CommandLine &line, Outcome &outcome);
void judge(const CommandLine &line, Outcome &outcome);
void search(const CommandLine &line, Outcome &outcome);
void anagram(const CommandLine &line, Outcome &outcome);
void hooks(const CommandLine &line, Outcome &outcome);

} // namespace WordListCommands

} // namespace Raveridizi
