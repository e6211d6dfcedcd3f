#include "control/EvaluatePosition.h"

#include <algorithm>

#include "control/ComputerOpponent.h"
#include "core/Numbers.h"

namespace tv {

double EvaluatePositionOver(const Game& g, const std::vector<Long>& enemiesOnField) {
  const Fighter& p = g.F(g.CurrentFighter);
  double s = 1.0;

  // A tie-breaker below 1: stand close to the nearest enemy the planner is at least as fit as
  // (on the slabs without a stone, close to one that has a stone or is a player).
  for (Long i : enemiesOnField) {
    const Fighter& e = g.F(i);
    if (i == g.HiddenFighter || IsDown(e)) continue;
    const bool wantsStone = g.Surface == 2 && p.StoneUsed() && (!e.StoneUsed() || isTrue(e.Human));
    if (p.Fitness >= e.Fitness || wantsStone) {
      const double dx = static_cast<double>(e.X) - p.X;
      const double dy = static_cast<double>(e.Y) - p.Y;
      const double d2 = dx * dx + dy * dy;
      s = MinOf(s, MaxOf(2.0, d2) / 10000.0);
    }
  }
  if (p.SandInEyes()) s = -s;
  if (p.HasKnife() > 0) s = s - 8;

  for (Long j : enemiesOnField) {
    const Fighter& e = g.F(j);
    s = s + e.Hits;
    if (e.SandInEyes()) s = s - e.BaseHits / 3.0;
    s = s - (e.HasKnife() > 0 ? 3.0 : 2.0) * e.PointDebt;
    if (e.HasKnife() > 0) s = s + 8;
  }
  return -s;
}

double EvaluatePosition(const Game& g) {
  const bool plannerTeamA = isTrue(g.F(g.CurrentFighter).TeamA);
  std::vector<Long> enemies;
  const Long count = std::min(g.FighterCount, MaxFighters);
  for (Long i = 1; i <= count; ++i) {
    const Fighter& f = g.F(i);
    if (isTrue(f.OnField) && isTrue(f.TeamA) != plannerTeamA) enemies.push_back(i);
  }
  return EvaluatePositionOver(g, enemies);
}

}  // namespace tv
