#pragma once

// dictd's index writes offsets and lengths in its own base 64: the fixtures
// that build a dictionary need it.

#include <QByteArray>

[[nodiscard]] inline QByteArray dictdNumber(quint64 value)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QByteArray text;
    do {
        text.prepend(digits[value % 64]);
        value /= 64;
    } while (value);
    return text;
}
