#pragma once

// Plain English word formation, for words a dictionary lists only in their
// base form. Both give candidates to look up, never a meaning: the caller
// keeps a candidate only when a dictionary has the base, as an ordinary word,
// in the part of speech the rule needs.

#include <QList>
#include <QString>
#include <QStringList>

namespace Raveridizi {

// One way to read `word` as an inflection of a base.
struct Inflection
{
    QString base;         // lower case
    QString relation;     // "plural", "past tense and past participle", ... (dictionaryentry.h)
    QString partOfSpeech; // what the base must be for this reading: "noun", "verb" or "adjective"
    friend bool operator==(const Inflection &, const Inflection &) = default;
};

// The readings the inflection rules allow for `word` (lower-case ASCII):
// -s and -es (a noun's plural, a verb's third person singular), -ies, -ed and
// -ied (past tense and past participle), -ing (present participle), -er and
// -ier (comparative), -est and -iest (superlative); -ed, -ing, -er and -est
// with a doubled last consonant or a dropped e. "batted" gives "batt", "bat"
// and "batte". The word itself is left out, and so is a base shorter than
// two letters.
QList<Inflection> inflections(const QString &word);

// The bases alone, in the same order, each once.
QStringList inflectionBaseForms(const QString &word);

// A word made of a productive prefix or suffix and a base word.
struct Derivation
{
    QString base;     // lower case
    QString analysis; // "RECHEW = RE- + CHEW", "KINDNESS = KIND + -NESS"
    // The parts of speech the affix attaches to ("verb" for re- and -able),
    // and those of what it makes (none for a prefix: the base's).
    QStringList basePartsOfSpeech;
    QStringList madePartsOfSpeech;
    // A word whose being known makes the split doubtful: the -le word that
    // -ly may really be -y on (CRACKLY: CRACKLE + -Y, not CRACK + -LY).
    QString rival;
    friend bool operator==(const Derivation &, const Derivation &) = default;
};

// Every way `word` (lower-case ASCII) splits into one of a short, closed list
// of affixes and a base of three letters or more:
//   re- (verbs), un- (adjectives, verbs, adverbs), out- (verbs), over- and
//   under- (verbs, adjectives, nouns), non- (nouns, adjectives), mis- (verbs, nouns),
//   pre- (verbs, nouns, adjectives), dis- (verbs, adjectives, nouns), anti-
//   (nouns, adjectives), co- (nouns, verbs), semi- and multi- (adjectives,
//   nouns), sub- (nouns, adjectives, verbs), super- (nouns, adjectives),
//   inter- (adjectives, verbs, nouns), counter- (nouns, verbs);
//   -ness (adjective to noun), -ly (adjective to adverb), -less (noun to
//   adjective), -able (verb to adjective), -ist and -ism (noun or adjective
//   to noun), -ity (adjective to noun), -ment (verb to noun), -ful (noun to
//   adjective or noun: a cheekful), -like (noun to adjective), -ship and -hood (noun to noun), -er (verb to noun).
// A base ending in i is tried with y first ("happiness" gives "happy"); a
// base may have lost a final e before -er, -able, -ist, -ism and -ity
// ("baker" gives "bak" and "bake"), and doubled its last consonant before -er
// and -able ("bidder" gives "bidd" and "bid"). Prefixes first, in the list's
// order.
QList<Derivation> derivations(const QString &word);

} // namespace Raveridizi
