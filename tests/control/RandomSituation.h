#pragma once
// Crowded random positions for the opponent's tests: both teams, wounded, lying, removed and
// blinded fighters, knives and stones, any surface, rules and episode.
#include <random>

#include "core/EpisodeTables.h"
#include "fight/CurrentCharacteristics.h"
#include "support/FightFixture.h"

namespace tv::test {

struct SituationShape {
  Long minFighters = 2;
  Long maxFighters = 14;
  Long spreadX = 5;  // cells are drawn within this many columns and rows of the centre
  Long spreadY = 4;
  bool oddCells = false;  // also cells of the wrong parity and off the field (damaged files)
};

// Several fighters of these positions may share a cell. Of enemies standing on one cell the
// search strikes only the first: an enemy standing where a standing enemy of a lower row stands
// is no target.
inline bool BehindAStandingEnemy(const Game& g, Long planner, Long t) {
  if (t < 1 || t > g.FighterCount) return false;
  const bool enemyTeam = !isTrue(g.F(planner).TeamA);
  const auto standingEnemy = [&](Long n) {
    const Fighter& f = g.F(n);
    return isTrue(f.OnField) && isTrue(f.TeamA) == enemyTeam && !IsDown(f);
  };
  if (!standingEnemy(t)) return false;
  for (Long u = 1; u < t; ++u) {
    if (standingEnemy(u) && g.F(u).X == g.F(t).X && g.F(u).Y == g.F(t).Y) return true;
  }
  return false;
}

inline void randomSituation(Arena& arena, std::mt19937_64& rng, const SituationShape& shape = {}) {
  Game& g = arena.g();
  auto pick = [&](Long lo, Long hi) { return std::uniform_int_distribution<Long>(lo, hi)(rng); };
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };

  g.Episode = pick(0, 6);
  g.Surface = pick(0, 3);
  for (auto& rule : g.Rules) rule = chance(0.8);
  const Long centreY = g.Episode == Episode::FirstContact ? -10 : pick(-6, 6);
  const Long centreX = g.Episode == Episode::FirstContact ? -8 : pick(-8, 8);
  const Long count = pick(shape.minFighters, shape.maxFighters);
  for (Long i = 0; i < count; ++i) {
    Long y = centreY + pick(-shape.spreadY, shape.spreadY);
    Long x = centreX + pick(-shape.spreadX, shape.spreadX) * 2 + (y & 1);
    if (shape.oddCells && chance(0.1)) x += 1;
    if (shape.oddCells && chance(0.05)) x += 40;
    const Long n = arena.add(x, y, chance(0.5), chance(0.3), pick(0, 5));
    Fighter& f = g.F(n);
    f.Sex = pick(0, 1);
    f.Age = chance(0.2) ? 0 : 1;
    f.BaseHits = pick(5, 30);
    f.BaseVelocity = pick(3, 12);
    f.BaseIntuition = pick(0, 4);
    f.BaseAttack = pick(1, 12);
    f.BaseAttackLeg = static_cast<Byte>(pick(1, 20));
    f.BaseShield = pick(1, 10);
    f.BaseKick = pick(10, 99);
    f.BaseDefence = pick(0, 95);
    f.BaseCritical = pick(0, 90);
    f.BaseNeatness = pick(5, 95);
    f.DangerDamage = pick(10, 90);
    f.BaseMotionAccel = pick(0, 4);
    if (chance(0.15)) f.setNameUtf8("Хулиган с ножом");
    RestoreFighter(g, n);
    f.Hits = f.BaseHits * std::uniform_real_distribution<double>(0.1, 1.0)(rng);
    RecomputeCurrent(g, n);
    if (chance(0.1)) f.SandInEyes() = True;
    if (chance(0.5)) f.StoneUsed() = True;
    if (chance(0.1)) f.Bleeding() = True;
    if (chance(0.1)) f.Status = Status::Lying;
    if (chance(0.05)) f.OnField = False;
    if (chance(0.05)) f.Enraged = 1;
    f.PointDebt = pick(0, 3);
    f.SavedPoints = pick(0, 4);
    f.BlowType = pick(0, 4);
    f.BlowSpeed = pick(0, 4);
    f.AimInjure = toBoolean(chance(0.5));
  }
  RebuildOccupancy(g);
  g.CurrentFighter = pick(1, g.FighterCount);
  g.F(g.CurrentFighter).ActionPoints = pick(0, 14);
  g.F(g.CurrentFighter).Status = Status::Fighting;
  g.HiddenFighter = chance(0.2) ? g.CurrentFighter : (chance(0.2) ? pick(1, g.FighterCount) : 0);
}

}  // namespace tv::test
