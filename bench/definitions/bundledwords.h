#pragma once

// The bundled word list's lines in capitals, as the lookups take them.

#include <QFile>
#include <QStringList>

inline QStringList bundledWordsInCapitals()
{
    QFile list(QStringLiteral(RAVERIDIZI_WORD_LIST));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    QStringList all;
    while (!list.atEnd())
        all.append(QString::fromLatin1(list.readLine().trimmed()).toUpper());
    return all;
}
