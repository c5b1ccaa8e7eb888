#pragma once

// A card of the cardbox: one question of one quiz kind on one word list,
// with where the schedule (schedule.h) has put it.

#include "quizkind.h"

#include <QDateTime>
#include <QString>

namespace Raveridizi {

struct Card
{
    QString list;     // the word list's file name without its folder ("enable1.txt")
    QuizKind kind = QuizKind::Anagrams;
    QString question; // anagrams: the alphagram; hooks and valid or not: the word; in capitals
    int box = 0;
    int seen = 0;     // times answered
    int right = 0;    // times answered right
    QDateTime lastSeen; // UTC
    QDateTime due;      // UTC
};

} // namespace Raveridizi
