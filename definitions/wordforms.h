#pragma once

// Plain English word formation, for words a dictionary lists only in their
// base form. Both give candidates to look up, never a meaning: a candidate
// that no dictionary has is dropped by the caller.

#include <QList>
#include <QString>
#include <QStringList>

namespace Raveridizi {

// The base forms an inflection rule allows for `word` (lower-case ASCII):
// -s, -es, -ies, -ed, -ied, -ing (with a doubled consonant or a dropped e),
// -er, -est. "batted" gives "batt", "bat" and "batte"; "chimblies" gives
// "chimbly" first. The word itself is left out.
QStringList inflectionBaseForms(const QString &word);

// A word made of a productive prefix or suffix and a base word.
struct Derivation
{
    QString base;     // lower case
    QString analysis; // "RECHEW = RE- + CHEW", "KINDNESS = KIND + -NESS"
    friend bool operator==(const Derivation &, const Derivation &) = default;
};

// Every way `word` (lower-case ASCII) splits into one of a short, closed list
// of affixes (re-, un-, out-, over-, under-, non-, mis-, pre-, dis-, anti-,
// co-, semi-, sub-, super-, inter-, multi-, counter-; -ness, -ly, -less,
// -able, -ist, -ism, -ity, -ment, -ful, -like, -ship, -hood, -er) and a base
// of three letters or more. A base ending in i is tried with y first
// ("happiness" gives "happy"); before a suffix that starts with a vowel, a
// base is tried with an e added or its doubled last consonant single
// ("baker" gives "bak" and "bake"). Prefixes first, in the list's order.
QList<Derivation> derivations(const QString &word);

} // namespace Raveridizi
