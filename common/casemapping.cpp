#include "casemapping.h"

namespace Raveridizi {

namespace {

enum class Case { Upper, Lower };

QString mapped(QString text, Case to)
{
    for (QChar &unit : text) {
        if (unit.isSurrogate())
            continue;
        const char32_t u = unit.unicode();
        const char32_t m = to == Case::Upper ? QChar::toUpper(u) : QChar::toLower(u);
        if (m <= 0xFFFF)
            unit = QChar(char16_t(m));
    }
    return text;
}

} // namespace

QString upperCased(QString text)
{
    return mapped(std::move(text), Case::Upper);
}

QString lowerCased(QString text)
{
    return mapped(std::move(text), Case::Lower);
}

} // namespace Raveridizi
