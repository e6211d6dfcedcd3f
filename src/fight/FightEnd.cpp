/*
 * Ends a fight by counting both teams' standing fighters and noting rule breakers still on the
 * field. The result is stored in g.FightResult before RecordResult runs, and that stored value
 * makes later calls return at once.
 */
#include "fight/FightEnd.h"

#include "fight/FightResult.h"

namespace tv {

bool IsStanding(const Fighter& f) {
  return isTrue(f.OnField) && f.Status != Status::Lying;
}

void CheckFightEnd(Game& g) {
  if (g.FightResult != FightResult::None) return;
  Long standingA = 0, standingB = 0;
  bool breakerA = false, breakerB = false;
  for (Long n = 1; n <= g.FighterCount && n <= MaxFighters; ++n) {
    const Fighter& f = g.F(n);
    const bool teamA = isTrue(f.TeamA);
    if (IsStanding(f)) ++(teamA ? standingA : standingB);
    // A rule breaker who is lying down still counts here, as long as the fighter is on the field.
    if (isTrue(f.OnField) && isTrue(f.RuleBreaker)) (teamA ? breakerA : breakerB) = true;
  }
  // A side that broke the rules alone loses, even while both sides still stand.
  const bool onlyBreakerB = breakerB && !breakerA;
  const char* letter = nullptr;
  Byte result = FightResult::None;
  if (standingB > 0 && standingA == 0) {
    letter = onlyBreakerB ? "D" : "V";
    result = onlyBreakerB ? FightResult::Defeat : FightResult::Victory;
  } else if (standingB == 0 && standingA > 0) {
    letter = "D";
    result = FightResult::Defeat;
  } else if (onlyBreakerB) {
    letter = "D";
    result = FightResult::Defeat;
  }
  // Both sides without a standing fighter still leave the fight open, unless onlyBreakerB holds.
  if (!letter) return;
  g.FightResult = result;
  RecordResult(g, letter);
}

}  // namespace tv
