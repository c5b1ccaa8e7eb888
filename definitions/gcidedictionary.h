#pragma once

// Offline definitions from GCIDE, read from its dictd files (Debian's
// dict-gcide: gcide.index and gcide.dict.dz in /usr/share/dictd, the
// setting DictionaryFolder) and laid out by gcideDefinitionText(). The
// database is opened on the first lookup of the process and stays open (two
// memory maps); nothing is read in advance.
//
// A word GCIDE does not list is tried in its base forms: those of WordNet's
// morphology, then those of plain inflection rules (wordforms.h).

#include <QString>

namespace Raveridizi {

namespace GcideDictionary {

// Whether `folder` holds the index; a damaged database is found at the lookup.
bool isInstalled(const QString &folder);

// The definition text of `word`, empty when GCIDE has neither the word nor a
// base form of it. Throws Error when the database in `folder` is missing or
// damaged.
QString definition(const QString &word, const QString &folder);

} // namespace GcideDictionary

} // namespace Raveridizi
