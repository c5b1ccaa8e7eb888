#include "casemapping.h"

namespace Raveridizi {

namespace {

enum class Case { Upper, Lower };

inline char16_t mappedUnit(char16_t unit, Case to)
{
    if (QChar::isSurrogate(unit))
        return unit;
    const char32_t m = to == Case::Upper ? QChar::toUpper(char32_t(unit)) : QChar::toLower(char32_t(unit));
    return m <= 0xFFFF ? char16_t(m) : unit;
}

QString mapped(QString text, Case to)
{
    for (QChar &unit : text)
        unit = QChar(mappedUnit(unit.unicode(), to));
    return text;
}

} // namespace

char16_t upperCasedUnit(char16_t unit)
{
    return mappedUnit(unit, Case::Upper);
}

char16_t lowerCasedUnit(char16_t unit)
{
    return mappedUnit(unit, Case::Lower);
}

QString upperCased(QString text)
{
    return mapped(std::move(text), Case::Upper);
}

QString lowerCased(QString text)
{
    return mapped(std::move(text), Case::Lower);
}

} // namespace Raveridizi
