#pragma once

// Offline definitions from WordNet, read from the installed database through
// its C library. The library keeps one set of open files, static result
// buffers and fixed-size word buffers for the whole process, so it is reached
// only from here, one call at a time, and only with words that passed
// wordNetQuery(): short, plain ASCII, in the library's own spelling.
//
// A lookup reduces the word to its base forms in each part of speech (the
// word itself when WordNet lists it, then what the library's morphology
// finds), and lays out every sense of every base form as a definition text:
//
//   BASE FORM CR LF CR LF
//   1. (noun) first sense's gloss CR LF CR LF
//   2. (verb) ...
//   OTHER BASE FORM CR LF CR LF      (only when the word has more than one)
//   3. (noun) ...
//
// Base forms come in the order they are first found (nouns, verbs,
// adjectives, adverbs); the numbering runs on across them. A gloss is
// WordNet's definition without its quoted examples.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Raveridizi {

namespace WordNetDictionary {

// Longer words are never handed to the library (its longest entry has 71
// characters; its buffers hold 255).
inline constexpr qsizetype maxWordLength = 80;

// Opens the database on the first call of the process; later calls give the
// same answer, so installing it takes effect at the next start.
bool isInstalled();

// The folder the library reads the database from.
QString databaseFolder();

// The definition text of `word`, empty when WordNet has no entry for it (or
// when the word is nothing WordNet could hold). Throws Error when the
// database is not installed.
QString definition(const QString &word);

// What the library's morphology makes of `word` in any part of speech, in
// lower case, the word itself left out: "batted" gives "bat". Empty when the
// database is not installed.
QStringList baseForms(const QString &word);

} // namespace WordNetDictionary

// The word as the library spells its entries: lower-case ASCII, a run of
// spaces or underscores as one "_". Nothing when the word holds anything an
// entry never does (letters outside ASCII, "%", control characters...), has
// no letter or digit, or is longer than maxWordLength.
std::optional<QByteArray> wordNetQuery(const QString &word);

} // namespace Raveridizi
