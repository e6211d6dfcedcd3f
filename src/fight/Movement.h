#pragma once
// Moving across the field and turning on the spot.
#include "core/Game.h"

namespace tv {

// Price of a move is impossible / the cell cannot be reached in one move.
inline constexpr Long ImpossibleMove = 1000;
inline constexpr Long UnreachableMove = 100;

// Price in action points of moving fighter n to (x, y); the arrival facing is passed back.
Long MoveCost(const Game& g, Long n, Long x, Long y, Long& arrivalDirection);
// Moves fighter n to (x, y) if it can afford the price; show animates it on the battle screen.
void MoveFighter(Game& g, Long n, Long x, Long y, bool show);
// Turns fighter n by steps sixths of a circle (callers pass +1 or -1); it does not check points.
void TurnFighter(Game& g, Long n, Long steps, bool show);

}  // namespace tv
