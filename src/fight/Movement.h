#pragma once
// Moving across the field and turning on the spot.
#include <array>

#include "core/Game.h"

namespace tv {

// Price of a move is impossible / the cell cannot be reached in one move.
inline constexpr Long ImpossibleMove = 1000;
inline constexpr Long UnreachableMove = 100;

// Price in action points of moving fighter n to (x, y); the arrival facing is passed back.
Long MoveCost(const Game& g, Long n, Long x, Long y, Long& arrivalDirection);

// The longest straight move anyone plans.
inline constexpr Long LongestStraightMove = 7;
// The straight moves of 1..LongestStraightMove cells from (x, y) in a direction 0..5 for a
// movement class, found in one walk along the line: prices[s - 1] is MoveCost of the move of s
// cells less its turning price (TurningPrice into the direction), or ImpossibleMove where
// MoveCost is.
void LinePrices(const Game& g, Long x, Long y, Long movementClass, Long direction,
                std::array<Long, LongestStraightMove>& prices);
// Moves fighter n to (x, y) if it can afford the price; show animates it on the battle screen.
// True when the move took a player's fighter out through the park's gate: the fight is a draw
// and the caller stops it.
bool MoveFighter(Game& g, Long n, Long x, Long y, bool show);
// The park's gate of the episode "2. Встреча в парке": a player's fighter that reaches it escapes.
bool IsEscapeCell(const Game& g, Long x, Long y);
// Turns fighter n by steps sixths of a circle (callers pass +1 or -1); it does not check points.
void TurnFighter(Game& g, Long n, Long steps, bool show);

// Extra points for turning from one facing to another before a line move or a blow: nothing for
// movement classes 3 and 4, else 1 for a sixth, 3 for a half turn in class 0, 2 otherwise.
Long TurningPrice(Long from, Long to, Long movementClass);
// Sixths of a circle between two facings the shorter way.
Long TurnStepCount(Long from, Long to);
// Turns fighter n to the facing the shorter way, a sixth at a time; with show each sixth waits
// waitMs, is redrawn and lets pending window events run.
void TurnTowards(Game& g, Long n, Long direction, Long waitMs, bool show);

}  // namespace tv
