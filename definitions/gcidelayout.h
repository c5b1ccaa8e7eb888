#pragma once

// GCIDE's entries (Webster's 1913 with later additions) laid out as WordNet's
// definitions are: the headword in capitals, then numbered senses, each with
// its part of speech spelled out, each paragraph ended by CR LF CR LF:
//
//   BAT CR LF CR LF
//   1. (noun) A large stick; a club; ... CR LF CR LF
//   2. (verb) To strike or hit with a bat or a pole; ... CR LF CR LF
//
// An entry's raw text starts with its headword, pronunciation (\Bat\),
// part of speech and etymology in brackets; its senses are numbered
// paragraphs (or, with one sense, the text after the header), with quotations,
// phrases ({Bat bolt} ...), synonyms, notes and source tags ([1913 Webster])
// between them. Only the senses are kept: no pronunciation, etymology,
// quotation or source tag; a cross-reference in braces ({Tical}) stays as the
// plain word, and GCIDE's accent codes ([e^], [ae]) become letters.

#include "dictionaryentry.h"

#include <QList>
#include <QString>

namespace Raveridizi {

// The definition text of `word` from GCIDE's entries for it, as a dictd
// database or a DICT server gives them (UTF-8 bytes decoded). Entries whose
// own headword is `word` (in letters, case aside) come first and alone when
// there are any: the index also lists a word under entries that only mention
// it. Each entry's headword heads its senses; the numbering runs on across
// entries and headwords. Empty when no entry has a sense.
QString gcideDefinitionText(const QString &word, const QList<QString> &entries);

struct GcideEntries
{
    QList<DictionaryEntry> entries; // the word's own entries
    QList<WordFormOf> forms;        // what GCIDE says the word is a form of
};

GcideEntries gcideEntries(const QString &word, const QList<QString> &rawEntries);

} // namespace Raveridizi
