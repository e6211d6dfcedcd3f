/*
 * Adds up blows, damage and turns in g.Ending.figures while the output is live and the fight has
 * no result.
 */
#include "fight/FightFigures.h"

#include "fight/FightOutput.h"

namespace tv {

namespace {

// Once a result is set nothing more is added, so a deciding blow has to be counted before its
// result is recorded.
bool counting(const Game& g, bool show) {
  return liveAction(g, show) && g.FightResult == FightResult::None;
}

}  // namespace

void CountBlow(Game& g, Long attacker, Long target, bool hit, double damage, bool show) {
  if (!counting(g, show) || !hit) return;
  const bool oursStrike = !isTrue(g.F(attacker).TeamA);
  const bool oursStruck = !isTrue(g.F(target).TeamA);
  // A blow within one team belongs to neither tally.
  if (oursStrike == oursStruck) return;
  FightFigures& f = g.Ending.figures;
  if (oursStrike) {
    ++f.blowsLanded;
    f.damageDealt += damage;
  } else {
    ++f.blowsTaken;
    f.damageTaken += damage;
  }
}

void CountTurn(Game& g, Long n) {
  if (counting(g, true) && isTrue(g.F(n).Human)) ++g.Ending.figures.turns;
}

}  // namespace tv
