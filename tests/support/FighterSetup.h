#pragma once
// Putting a fresh fighter on the field, shared by test fixtures and benchmarks.
#include "core/Game.h"
#include "fight/CurrentCharacteristics.h"

namespace tv::test {

// A copy of the template row (the default personage), healed, on the field at (x, y) facing
// `direction`, as the next row of the table. The occupancy grid is left to the caller.
inline Long PlaceDefaultFighter(Game& g, Long x, Long y, bool teamA, Long direction,
                                bool human = false) {
  const Long n = ++g.FighterCount;
  g.F(n) = g.F(0);
  Fighter& f = g.F(n);
  f.OnField = True;
  f.X = x;
  f.Y = y;
  f.Direction = direction;
  f.TeamA = toBoolean(teamA);
  f.Human = toBoolean(human);
  RestoreFighter(g, n);
  return n;
}

}  // namespace tv::test
