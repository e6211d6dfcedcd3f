// Prices and strengths of every blow, the balance table and who is not held back.
#include <gtest/gtest.h>

#include <memory>

#include "core/Game.h"
#include "fight/BlowCatalogue.h"

namespace tv {
namespace {

// Checks the functions that price a blow, give its strength, look up a balance level and tell who
// is unrestrained. Blow and name checks follow one path: set a few fields of a numbered fighter's
// row, call the function with the game and that number, compare the answer. Balance lookups read a
// table shared by the whole game instead, which answers 0 until InitFightTables has filled it, so
// that call has to come first.
TEST(BlowCost, TableOfTypesAndSpeeds) {
  const Long expected[5][5] = {
      {1, 2, 3, 5, 8}, {4, 4, 4, 4, 4}, {4, 4, 4, 4, 4}, {6, 6, 6, 6, 6}, {7, 7, 7, 7, 7},
  };
  auto g = std::make_unique<Game>();
  for (Long type = 0; type < 5; ++type) {
    for (Long speed = 0; speed < 5; ++speed) {
      g->F(1).BlowType = type;
      g->F(1).BlowSpeed = speed;
      EXPECT_EQ(BlowCost(*g, 1), expected[type][speed]) << type << "/" << speed;
    }
  }
}

// Types and fist speeds both run from 0 to 4. The four pairs step just past each end of one range
// while the other value stays valid, and the answer must be a price of 0.
TEST(BlowCost, UnknownTypesAndFistSpeedsCostNothing) {
  auto g = std::make_unique<Game>();
  Fighter& f = g->F(1);
  const std::pair<Long, Long> free[] = {{5, 0}, {-1, 2}, {0, 5}, {0, -1}};
  for (const auto& [type, speed] : free) {
    f.BlowType = type;
    f.BlowSpeed = speed;
    EXPECT_EQ(BlowCost(*g, 1), 0) << type << "/" << speed;
  }
  // Only the fist has a speed: other blows keep their price at any speed value.
  f.BlowType = Palm;
  f.BlowSpeed = 9;
  EXPECT_EQ(BlowCost(*g, 1), 4);
}

struct StrengthCase {
  Long type, speed, surface;
  double expected;
};

// With Attack 6 the five fist speeds give 2, 4, 6, 9 and 12, from a third of Attack to twice it.
// At speed 2 the strength equals Attack although ArmFactor is 0.5, so Attack must already carry
// the loss of the arm.
TEST(BlowStrength, TableOfBlows) {
  auto g = std::make_unique<Game>();
  Fighter& f = g->F(2);
  f.Attack = 6;
  f.Velocity = 8;
  f.Fitness = 0.5;
  f.ArmFactor = 0.5;
  f.BaseAttackLeg = 11;
  const StrengthCase cases[] = {
      {0, 0, 3, 2}, {0, 1, 3, 4},    {0, 2, 3, 6},    {0, 3, 3, 9},    {0, 4, 3, 12},
      {0, 5, 3, 0}, {1, 0, 3, 3.75}, {2, 4, 3, 3.75}, {3, 0, 2, 8},     // stone: min(9, 8)
      {3, 0, 0, 1}, {3, 0, 1, 1},    {3, 0, 3, 1},    {4, 0, 3, 8.25},  // (1 - 0.25) x 11
      {5, 0, 3, 0}, {-1, 0, 3, 0},
  };
  for (const auto& c : cases) {
    f.BlowType = c.type;
    f.BlowSpeed = c.speed;
    g->Surface = c.surface;
    EXPECT_DOUBLE_EQ(BlowStrength(*g, 2), c.expected)
        << c.type << "/" << c.speed << " on " << c.surface;
  }

  g->Surface = Surface::Slabs;
  f.BlowType = SurfaceAction;
  f.Velocity = 10;
  EXPECT_DOUBLE_EQ(BlowStrength(*g, 2), 9);  // the strength is the smaller one now
}

// The strength is BaseAttackLeg x (1 + Fitness) / 2, so a leg of 20 gives 20, 10 and 0 at fitness
// 1, 0 and -1. Attack and ArmFactor change between the first two checks to show that neither takes
// part.
TEST(BlowStrength, KickDependsOnlyOnLegAndFitness) {
  auto g = std::make_unique<Game>();
  Fighter& f = g->F(1);
  f.BlowType = KickBlow;
  f.BaseAttackLeg = 20;
  f.Fitness = 1;
  f.Attack = 3;
  f.ArmFactor = 1;
  EXPECT_DOUBLE_EQ(BlowStrength(*g, 1), 20);
  f.Attack = 100;
  f.ArmFactor = 0.1;
  EXPECT_DOUBLE_EQ(BlowStrength(*g, 1), 20);
  f.Fitness = 0;
  EXPECT_DOUBLE_EQ(BlowStrength(*g, 1), 10);
  f.Fitness = -1;
  EXPECT_DOUBLE_EQ(BlowStrength(*g, 1), 0);
}

TEST(BalanceTable, EmptyBeforeInitialisation) {
  auto g = std::make_unique<Game>();
  for (Long k = 0; k <= 4; ++k)
    for (Long t = 1; t <= 3; ++t)
      for (Long a = 1; a <= 3; ++a) EXPECT_EQ(BalanceLevel(g->Tables, k, t, a), 0);
}

TEST(BalanceTable, LevelsByOutcomeTargetAndAttacker) {
  // [k - 1][target class - 1][attacker class - 1]; classes child, woman, man.
  const Byte expected[4][3][3] = {
      {{1, 1, 2}, {0, 1, 1}, {0, 0, 1}},
      {{2, 3, 3}, {1, 2, 2}, {1, 1, 2}},
      {{1, 2, 3}, {1, 1, 2}, {0, 1, 1}},
      {{3, 3, 4}, {2, 3, 3}, {1, 2, 3}},
  };
  auto g = std::make_unique<Game>();
  g->Tables.BalanceTable.fill(9);  // stale values must go
  InitFightTables(g->Tables);
  // Outcome 0 has its own block at the front of the flat table, indices 0 to 8, and filling the
  // table must zero it too.
  for (Long t = 1; t <= 3; ++t)
    for (Long a = 1; a <= 3; ++a) EXPECT_EQ(BalanceLevel(g->Tables, 0, t, a), 0);
  for (Long k = 1; k <= 4; ++k) {
    for (Long t = 1; t <= 3; ++t) {
      for (Long a = 1; a <= 3; ++a) {
        const Byte level = expected[k - 1][t - 1][a - 1];
        EXPECT_EQ(BalanceLevel(g->Tables, k, t, a), level) << k << " " << t << " " << a;
        // The flat layout is part of the table's contract.
        EXPECT_EQ(g->Tables.BalanceTable[9 * k + 3 * (t - 1) + (a - 1)], level);
      }
    }
  }
  // A child hit cleanly with damage by a man falls; a man hit so by a child only hesitates.
  EXPECT_EQ(BalanceLevel(g->Tables, 4, 1, 3), 4);
  EXPECT_EQ(BalanceLevel(g->Tables, 4, 3, 1), 1);
}

// Each argument needs its own range check, because a wrong class can still give an index inside
// the table. Outcome 4 with target 0 and attacker 3 would give 36 - 3 + 2 = 35, where level 1 is
// stored, and target 1 with attacker 4 would give 39, where level 2 is stored.
TEST(BalanceTable, LookupsOutsideTheTableGiveNoDisturbance) {
  auto g = std::make_unique<Game>();
  InitFightTables(g->Tables);
  EXPECT_EQ(BalanceLevel(g->Tables, 5, 1, 1), 0);
  EXPECT_EQ(BalanceLevel(g->Tables, -1, 1, 1), 0);
  EXPECT_EQ(BalanceLevel(g->Tables, 4, 0, 3), 0);
  EXPECT_EQ(BalanceLevel(g->Tables, 4, 1, 4), 0);
}

// Sex 1 is enough whatever the name. For sex 0 the name decides, and case matters: Ромео counts
// even inside a longer name, but ромео and the shortened Феод do not.
TEST(IsUnrestrained, WomenAndTheNamedOnes) {
  struct Case {
    const char* name;
    Long sex;
    bool expected;
  };
  const Case cases[] = {
      {"Ромео", 0, true},
      {"Старый Феодал", 0, true},
      {"Иван", 1, true},
      {"Иван", 0, false},
      {"ромео", 0, false},
      {"Феод", 0, false},
      {"Сын Ромео с ножом", 0, true},
  };
  auto g = std::make_unique<Game>();
  for (const auto& c : cases) {
    g->F(1).setNameUtf8(c.name);
    g->F(1).Sex = c.sex;
    EXPECT_EQ(IsUnrestrained(*g, 1), c.expected) << c.name << " " << c.sex;
  }
}

}  // namespace
}  // namespace tv
