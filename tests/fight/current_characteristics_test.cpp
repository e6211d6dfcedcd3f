// Current characteristics from the base ones and the hits taken, and healing a fighter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Game.h"
#include "core/StartUp.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {
namespace {

std::unique_ptr<Game> gameWithDefaultPersonage(Long n) {
  auto g = std::make_unique<Game>();
  DefaultPersonage(*g, n);
  return g;
}

TEST(RestoreFighter, DefaultPersonageAtFullStrength) {
  auto g = gameWithDefaultPersonage(1);
  RestoreFighter(*g, 1);
  const Fighter& f = g->F(1);
  EXPECT_DOUBLE_EQ(f.Fitness, 1);
  EXPECT_DOUBLE_EQ(f.Hits, 22);
  EXPECT_DOUBLE_EQ(f.Velocity, 8);
  EXPECT_DOUBLE_EQ(f.Intuition, 1);
  EXPECT_DOUBLE_EQ(f.Attack, 6);
  EXPECT_DOUBLE_EQ(f.Shield, 5.8);
  EXPECT_DOUBLE_EQ(f.Kick, 0.5);
  EXPECT_DOUBLE_EQ(f.Defence, 0.3);
  EXPECT_DOUBLE_EQ(f.Critical, 0.6);
  EXPECT_DOUBLE_EQ(f.ArmFactor, 1);
  EXPECT_EQ(f.HasKnife(), 0);
  EXPECT_EQ(f.AgeYears, 30);
  EXPECT_EQ(f.BaseAttackLeg, 11);
}

TEST(RestoreFighter, ClearsTheFightStateAndKeepsPlacement) {
  auto g = gameWithDefaultPersonage(2);
  Fighter& f = g->F(2);
  f.X = -5;
  f.Y = 3;
  f.Direction = 4;
  f.ActionPoints = 6;
  f.OnField = True;
  f.Human = True;
  f.TeamA = True;
  f.Enraged = 255;
  f.SelfExam = -1;
  f.Status = Status::Lying;
  f.BlowType = KickBlow;
  f.BlowSpeed = 0;
  f.Hits = -3;
  f.ArmFactor = 0.4;
  f.SavedPoints = 3;
  f.PointDebt = 2;
  f.PunchSeen = True;
  f.PushKickSeen = True;
  f.PalmSeen = True;
  f.PainCount = 5;
  f.RuleBreaker = True;
  f.Bleeding() = True;
  f.StoneUsed() = True;
  f.SandInEyes() = True;
  f.HasKnife() = 1;
  f.AgeYears = 44;
  g->Rules[Rule::CriticalOrgans] = false;

  RestoreFighter(*g, 2);

  EXPECT_EQ(f.X, -5);
  EXPECT_EQ(f.Y, 3);
  EXPECT_EQ(f.Direction, 4);
  EXPECT_EQ(f.ActionPoints, 6);
  EXPECT_EQ(f.OnField, True);
  EXPECT_EQ(f.Human, True);
  EXPECT_EQ(f.TeamA, True);
  EXPECT_EQ(f.Enraged, 255);
  EXPECT_EQ(f.SelfExam, -1);
  EXPECT_EQ(f.AgeYears, 44);

  EXPECT_EQ(f.Status, Status::Fighting);
  EXPECT_EQ(f.BlowType, Punch);
  EXPECT_EQ(f.BlowSpeed, 2);
  EXPECT_EQ(f.AimInjure, False);
  EXPECT_DOUBLE_EQ(f.Hits, 22);
  EXPECT_DOUBLE_EQ(f.ArmFactor, 1);
  EXPECT_EQ(f.SavedPoints, 0);
  EXPECT_EQ(f.PointDebt, 0);
  EXPECT_EQ(f.PunchSeen, False);
  EXPECT_EQ(f.PushKickSeen, False);
  EXPECT_EQ(f.PalmSeen, False);
  EXPECT_EQ(f.PainCount, 0);
  EXPECT_EQ(f.RuleBreaker, False);
  EXPECT_FALSE(f.Bleeding());
  EXPECT_FALSE(f.StoneUsed());
  EXPECT_FALSE(f.SandInEyes());
  EXPECT_EQ(f.HasKnife(), 0);  // the name decides, not what it had

  g->Rules[Rule::CriticalOrgans] = true;
  RestoreFighter(*g, 2);
  EXPECT_EQ(f.AimInjure, True);
}

TEST(RestoreFighter, AgeAndKickStrengthDefaults) {
  auto g = gameWithDefaultPersonage(1);
  Fighter& f = g->F(1);
  f.BaseAttackLeg = 0;
  f.BaseAttack = 130;
  RestoreFighter(*g, 1);
  EXPECT_EQ(f.BaseAttackLeg, 4);  // 260 kept to its low 8 bits
  EXPECT_EQ(f.AgeYears, 30);

  f.BaseAttackLeg = 0;
  f.BaseAttack = 6;
  f.Age = 0;
  f.AgeYears = 0;
  RestoreFighter(*g, 1);
  EXPECT_EQ(f.BaseAttackLeg, 12);
  EXPECT_EQ(f.AgeYears, 10);
}

TEST(RestoreFighter, KnifeNamesArmTheFighter) {
  struct Case {
    const char* name;
    Byte knife;
  };
  const Case cases[] = {
      {"Хулиган с ножом", 1}, {"Хулиган (нож)", 1}, {"Ножик", 0}, {"ножницы", 1}, {"Хулиган", 0},
  };
  auto g = gameWithDefaultPersonage(1);
  for (const auto& c : cases) {
    g->F(1).setNameUtf8(c.name);
    g->F(1).HasKnife() = c.knife ? 0 : 1;
    RestoreFighter(*g, 1);
    EXPECT_EQ(g->F(1).HasKnife(), c.knife) << c.name;
    EXPECT_EQ(NameHasKnife(g->F(1)), c.knife == 1) << c.name;
  }
  g->F(1).setNameUtf8("Хулиган с ножом");
  RestoreFighter(*g, 1);
  EXPECT_DOUBLE_EQ(g->F(1).Kick, 1.0);
  EXPECT_DOUBLE_EQ(g->F(1).Defence, 0.45);
}

TEST(RecomputeCurrent, FortyPercentHitsHalveFitness) {
  auto g = std::make_unique<Game>();
  Fighter& f = g->F(1);
  f.BaseHits = 10;
  f.Hits = 4;
  f.BaseVelocity = 8;
  f.BaseIntuition = 2;
  f.BaseAttack = 6;
  f.ArmFactor = 0.5;
  f.BaseShield = 4;
  f.BaseKick = 60;
  f.BaseDefence = 40;
  f.BaseCritical = 20;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Fitness, 0.5);
  EXPECT_DOUBLE_EQ(f.Intuition, 2);
  EXPECT_DOUBLE_EQ(f.Velocity, 7);  // floor(0.75 x 8 + 1)
  EXPECT_DOUBLE_EQ(f.Attack, 0.75 * 6 * 0.5);
  EXPECT_DOUBLE_EQ(f.Shield, 0.875 * 4 + 0.8);
  EXPECT_DOUBLE_EQ(f.Kick, 0.45);
  EXPECT_DOUBLE_EQ(f.Defence, 0.3);
  EXPECT_DOUBLE_EQ(f.Critical, 0.15);

  f.BaseVelocity = 7;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Velocity, 6);  // floor(6.25)

  f.HasKnife() = 1;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Kick, 0.45 * 1.5 + 0.25);
  EXPECT_DOUBLE_EQ(f.Defence, 0.45);
}

TEST(RecomputeCurrent, FitnessIsCappedAtOneAndMayGoNegative) {
  auto g = gameWithDefaultPersonage(1);
  RestoreFighter(*g, 1);
  Fighter& f = g->F(1);
  f.Hits = 17.6;  // 80 % of 22
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Fitness, 1);
  f.Hits = 40;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Fitness, 1);
  f.Hits = -22;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Fitness, -1.25);
  EXPECT_LT(f.Attack, 0);
  EXPECT_LT(f.Kick, 0);
  EXPECT_LT(f.Defence, 0);
  EXPECT_DOUBLE_EQ(f.Velocity, std::floor(7 * (1 - 2.25 / 2) + 1));
}

TEST(RecomputeCurrent, NoEnduranceStaysFinite) {
  auto g = gameWithDefaultPersonage(1);
  Fighter& f = g->F(1);
  f.BaseHits = 0;
  RestoreFighter(*g, 1);
  EXPECT_DOUBLE_EQ(f.Hits, 0);
  EXPECT_DOUBLE_EQ(f.Fitness, 0);
  for (const double v : {f.Velocity, f.Attack, f.Shield, f.Kick, f.Defence, f.Critical}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  f.Hits = 2;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Fitness, 1);  // treated as endurance 1
}

TEST(ShieldBonus, IsTheSameForEveryone) {
  auto g = std::make_unique<Game>();
  EXPECT_DOUBLE_EQ(ShieldBonus(*g, 0), 0.8);
  EXPECT_DOUBLE_EQ(ShieldBonus(*g, 1000), 0.8);
}

}  // namespace
}  // namespace tv
