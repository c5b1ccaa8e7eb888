#pragma once

// The cardbox's schedule. A card is in one of ten boxes, 0 to 9. Answered
// right it moves up a box (box 9 stays), answered wrong it goes back to
// box 0; either way it is due again after its new box's delay:
//
//   box    0  1  2   3   4   5   6    7    8    9
//   days   1  3  7  14  30  60  90  180  270  365
//
// give or take a tenth of the delay at random, so that the questions of one
// sitting do not all come back in the same hour.

#include "card.h"

#include <QDateTime>

namespace Raveridizi {

namespace Schedule {

inline constexpr int boxes = 10;
inline constexpr int delayDays[boxes] = { 1, 3, 7, 14, 30, 60, 90, 180, 270, 365 };
inline constexpr double spreadShare = 0.1;

// When a card put into `box` at `answered` is due: the box's delay, moved by
// `spread` (from -1 to 1) times a tenth of it.
QDateTime due(int box, const QDateTime &answered, double spread);

// `card` after an answer at `now`: its box, counts, last seen and due time.
Card answered(Card card, bool right, const QDateTime &now, double spread);

// A spread drawn at random, evenly from -1 to 1.
double randomSpread();

} // namespace Schedule

} // namespace Raveridizi
