#include "fight/CurrentCharacteristics.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/Cp1251.h"
#include "fight/BlowCatalogue.h"

namespace tv {

double ShieldBonus(const Game&, Long) {
  return 0.8;
}

void RecomputeCurrent(Game& g, Long n) {
  Fighter& f = g.F(n);
  f.Intuition = f.BaseIntuition;
  // A fighter with no endurance at all (possible from a file) would divide by zero here and
  // carry NaN through every later rule; it counts as endurance 1 instead.
  const double r = f.Hits * 1.25 / HitsDivisor(f);
  f.Fitness = r < 1.0 ? r : 1.0;
  const double f2 = 1.0 - (1.0 - f.Fitness) / 2.0;
  const double f4 = 1.0 - (1.0 - f.Fitness) / 4.0;
  f.Velocity = std::floor(f.BaseVelocity * f2 + 1.0);
  f.Attack = f2 * f.BaseAttack * f.ArmFactor;
  f.Shield = f4 * f.BaseShield + ShieldBonus(g, n);
  f.Critical = f2 * f.BaseCritical / 100.0;
  f.Kick = f2 * f.BaseKick / 100.0;
  f.Defence = f2 * f.BaseDefence / 100.0;
  if (f.HasKnife() != 0) {
    f.Kick = f.Kick * 1.5 + 0.25;
    f.Defence = f.Defence * 1.5;
  }
}

void RestoreFighter(Game& g, Long n) {
  Fighter& f = g.F(n);
  if (f.AgeYears == 0) f.AgeYears = f.Age == 1 ? 30 : 10;
  f.Status = Status::Fighting;
  f.BlowType = Punch;
  f.BlowSpeed = 2;
  f.AimInjure = toBoolean(g.Rules[Rule::CriticalOrgans]);
  // The kick strength field is a byte: a doubled hand strength keeps its low 8 bits.
  if (f.BaseAttackLeg == 0) f.BaseAttackLeg = static_cast<Byte>((2 * f.BaseAttack) & 0xFF);
  f.Hits = f.BaseHits;
  f.Velocity = f.BaseVelocity;
  f.Intuition = f.BaseIntuition;
  f.Attack = f.BaseAttack;
  f.Fitness = 1.0;
  f.ArmFactor = 1.0;
  f.SavedPoints = 0;
  f.PointDebt = 0;
  f.PunchSeen = False;
  f.PushKickSeen = False;
  f.PalmSeen = False;
  f.PainCount = 0;
  f.RuleBreaker = False;
  f.Shield = f.BaseShield + ShieldBonus(g, n);
  f.Kick = f.BaseKick / 100.0;
  f.Defence = f.BaseDefence / 100.0;
  f.Critical = f.BaseCritical / 100.0;
  f.Bleeding() = False;
  f.StoneUsed() = False;
  f.SandInEyes() = False;
  f.HasKnife() = NameHasKnife(f) ? 1 : 0;
  RecomputeCurrent(g, n);
}

bool NameHasKnife(const Fighter& f) {
  static const std::string knife = Utf8ToCp1251("нож");
  return std::string_view(f.Name.data(), f.Name.size()).find(knife) != std::string_view::npos;
}

}  // namespace tv
