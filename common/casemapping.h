#pragma once

// Case mapping one UTF-16 unit at a time: each unit becomes exactly one unit,
// so a text never changes its length ("ß" stays "ß", unlike QString::toUpper,
// which applies the full Unicode mapping and gives "SS"). Surrogate halves are
// left as they are. Word checks, request URLs and headwords all depend on this.

#include <QString>

namespace Raveridizi {

QString upperCased(QString text);
QString lowerCased(QString text);
// The same for one unit.
char16_t upperCasedUnit(char16_t unit);
char16_t lowerCasedUnit(char16_t unit);

} // namespace Raveridizi
