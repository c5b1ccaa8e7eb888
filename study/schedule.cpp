#include "schedule.h"
#include "unixtime.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace Raveridizi::Schedule {

QDateTime due(int box, const QDateTime &answered, double spread)
{
    const int index = std::clamp(box, 0, boxes - 1);
    const double delay = delayDays[index] * 86400.0 * (1.0 + spreadShare * std::clamp(spread, -1.0, 1.0));
    // Whole seconds: the study file keeps Unix seconds, so a card read back
    // compares equal to the card recorded.
    return utcFromSeconds(answered.toSecsSinceEpoch() + std::llround(delay));
}

Card answered(Card card, bool right, const QDateTime &now, double spread)
{
    card.box = right ? std::min(card.box + 1, boxes - 1) : 0;
    ++card.seen;
    if (right)
        ++card.right;
    card.lastSeen = utcFromSeconds(now.toSecsSinceEpoch());
    card.due = due(card.box, card.lastSeen, spread);
    return card;
}

double randomSpread()
{
    return QRandomGenerator::global()->generateDouble() * 2.0 - 1.0;
}

} // namespace Raveridizi::Schedule
