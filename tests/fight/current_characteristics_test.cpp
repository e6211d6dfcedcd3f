// Current characteristics from the base ones and the hits taken, and healing a fighter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/Game.h"
#include "core/StartUp.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {
namespace {

// Checks how a fighter's current values follow from its base values and its Hits. RestoreFighter
// heals a row: it refills Hits, clears what the fight left and brings the current values up to
// date. RecomputeCurrent keeps Hits as they are, turns them into Fitness and scales the other
// values by it. Current values do not follow a changed base value or Hits by themselves, so the
// tests call one of the two before reading. The helper here builds a game whose given row holds
// the default personage.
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

// One field of a row that a fight has worked on: what the fight left there and what healing
// leaves (the same value for what healing keeps).
struct HealedField {
  const char* name;
  std::function<void(Fighter&)> leaveFromFight;
  // Values are read as double so that fields of different types can share one table and one
  // comparison.
  std::function<double(const Fighter&)> read;
  double healed;
};

// std::type_identity_t keeps the two values out of template deduction, so T comes from the member
// pointer alone and a plain -5 or True converts to the field's type. The lambdas capture by value
// because they outlive this call inside the returned HealedField.
template <class T>
HealedField field(const char* name, T Fighter::*member, std::type_identity_t<T> fromFight,
                  std::type_identity_t<T> healed) {
  return {name, [=](Fighter& f) { f.*member = fromFight; },
          [=](const Fighter& f) { return static_cast<double>(f.*member); },
          static_cast<double>(healed)};
}

template <class T>
HealedField kept(const char* name, T Fighter::*member, std::type_identity_t<T> value) {
  return field(name, member, value, value);
}

// A flag of the row's Flags or Items, reached through its accessor.
template <class Set, class Get>
HealedField flag(const char* name, Set set, Get get) {
  // A flag needs no healed value from the caller: the expected state after healing is 0 for each
  // flag built here.
  return {name, set, [=](const Fighter& f) { return static_cast<double>(get(f)); }, 0};
}

TEST(RestoreFighter, ClearsTheFightStateAndKeepsPlacement) {
  const HealedField fields[] = {
      kept("X", &Fighter::X, -5),
      kept("Y", &Fighter::Y, 3),
      kept("Direction", &Fighter::Direction, 4),
      kept("ActionPoints", &Fighter::ActionPoints, 6),
      kept("OnField", &Fighter::OnField, True),
      kept("Human", &Fighter::Human, True),
      kept("TeamA", &Fighter::TeamA, True),
      kept("Enraged", &Fighter::Enraged, 255),
      kept("SelfExam", &Fighter::SelfExam, -1),
      kept("AgeYears", &Fighter::AgeYears, 44),
      field("Status", &Fighter::Status, Status::Lying, Status::Fighting),
      field("BlowType", &Fighter::BlowType, KickBlow, Punch),
      field("BlowSpeed", &Fighter::BlowSpeed, 0, 2),
      field("Hits", &Fighter::Hits, -3, 22),
      field("ArmFactor", &Fighter::ArmFactor, 0.4, 1),
      field("SavedPoints", &Fighter::SavedPoints, 3, 0),
      field("PointDebt", &Fighter::PointDebt, 2, 0),
      field("PunchSeen", &Fighter::PunchSeen, True, False),
      field("PushKickSeen", &Fighter::PushKickSeen, True, False),
      field("PalmSeen", &Fighter::PalmSeen, True, False),
      field("PainCount", &Fighter::PainCount, 5, 0),
      field("RuleBreaker", &Fighter::RuleBreaker, True, False),
      flag(
          "Bleeding", [](Fighter& f) { f.Bleeding() = True; },
          [](const Fighter& f) { return f.Bleeding(); }),
      flag(
          "StoneUsed", [](Fighter& f) { f.StoneUsed() = True; },
          [](const Fighter& f) { return f.StoneUsed(); }),
      flag(
          "SandInEyes", [](Fighter& f) { f.SandInEyes() = True; },
          [](const Fighter& f) { return f.SandInEyes(); }),
      // The name decides, not what it had.
      flag(
          "HasKnife", [](Fighter& f) { f.HasKnife() = 1; },
          [](const Fighter& f) { return f.HasKnife(); }),
  };
  auto g = gameWithDefaultPersonage(2);
  Fighter& f = g->F(2);
  // The whole row is spoiled before one healing call, so healing has to cope with all the traces
  // at once and not just one at a time.
  for (const HealedField& c : fields) c.leaveFromFight(f);
  // AimInjure follows the CriticalOrgans rule at the moment of healing. Changing the rule alone is
  // not enough, which is why the row is healed again after the rule is switched on below.
  g->Rules[Rule::CriticalOrgans] = false;

  RestoreFighter(*g, 2);

  for (const HealedField& c : fields) EXPECT_EQ(c.read(f), c.healed) << c.name;
  EXPECT_EQ(f.AimInjure, False);
  g->Rules[Rule::CriticalOrgans] = true;
  RestoreFighter(*g, 2);
  EXPECT_EQ(f.AimInjure, True);
}

// A BaseAttackLeg of 0 counts as not set and becomes twice BaseAttack, so 6 gives 12. When Age and
// AgeYears are both 0, AgeYears becomes 10, while a row that already has its years, like the 44 in
// the test above, keeps them.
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

// The letters нож may stand anywhere in the name, but case matters: ножницы arms the fighter and
// Ножик with a capital does not.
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
    // The row starts with the opposite of the expected value, so healing must be able both to give
    // a knife and to take it away.
    g->F(1).HasKnife() = c.knife ? 0 : 1;
    RestoreFighter(*g, 1);
    EXPECT_EQ(g->F(1).HasKnife(), c.knife) << c.name;
    EXPECT_EQ(NameHasKnife(g->F(1)), c.knife == 1) << c.name;
  }
  g->F(1).setNameUtf8("Хулиган с ножом");
  RestoreFighter(*g, 1);
  // The knife turns the unarmed 0.5 into 0.5 x 1.5 + 0.25 = 1, and the unarmed Defence of 0.3 into
  // 0.3 x 1.5 = 0.45.
  EXPECT_DOUBLE_EQ(g->F(1).Kick, 1.0);
  EXPECT_DOUBLE_EQ(g->F(1).Defence, 0.45);
}

// Fitness is 1.25 x Hits / BaseHits, so 4 of 10 gives 0.5. Velocity, Attack, Kick, Defence and
// Critical are then multiplied by (1 + Fitness) / 2, here 0.75. BaseKick, BaseDefence and
// BaseCritical are percentages: 60 becomes 0.6 x 0.75 = 0.45. Intuition is not scaled, and Shield
// loses only an eighth before its bonus is added.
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
  EXPECT_DOUBLE_EQ(f.Velocity, 7);   // floor(0.75 x 8 + 1)
  EXPECT_DOUBLE_EQ(f.Attack, 2.25);  // three quarters of 6, with half an arm
  EXPECT_DOUBLE_EQ(f.Shield, 4.3);   // 0.875 x 4 + 0.8
  EXPECT_DOUBLE_EQ(f.Kick, 0.45);
  EXPECT_DOUBLE_EQ(f.Defence, 0.3);
  EXPECT_DOUBLE_EQ(f.Critical, 0.15);

  f.BaseVelocity = 7;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Velocity, 6);  // floor(6.25)

  f.HasKnife() = 1;
  RecomputeCurrent(*g, 1);
  EXPECT_DOUBLE_EQ(f.Kick, 0.925);  // with a knife: 0.45 x 1.5 + 0.25
  EXPECT_DOUBLE_EQ(f.Defence, 0.45);
}

// There is a ceiling but no floor. Hits of -22 out of 22 give a Fitness of -1.25 and a factor of
// (1 - 1.25) / 2 = -0.125, which turns Attack, Kick and Defence negative. Velocity adds 1 after
// scaling, so -0.875 + 1 = 0.125 is rounded down to 0.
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
  EXPECT_DOUBLE_EQ(f.Velocity, 0);  // floor(7 x (1 - 2.25 / 2) + 1)
}

// BaseHits is the divisor of Fitness, so a 0 there must be replaced before dividing. With 1 in its
// place, 2 hits give 2.5, which the ceiling brings down to 1.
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

// Fighter numbers as far apart as 0 and 1000 get the same bonus. It is the 0.8 that is part of the
// Shield values checked above.
TEST(ShieldBonus, IsTheSameForEveryone) {
  auto g = std::make_unique<Game>();
  EXPECT_DOUBLE_EQ(ShieldBonus(*g, 0), 0.8);
  EXPECT_DOUBLE_EQ(ShieldBonus(*g, 1000), 0.8);
}

}  // namespace
}  // namespace tv
