/*
 * Answers questions about a fighter's currently selected blow, its price and its strength before
 * any roll, and looks up how far a hit upsets the target's balance. Price and strength are read
 * from the fighter at each call and change nothing. The balance lookup depends on InitFightTables
 * having filled the tables first.
 */
#include "fight/BlowCatalogue.h"

#include <string>
#include <string_view>

#include "core/Cp1251.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// Nine cells per outcome class: k 2, target 3, attacker 1 gives 18 + 6 + 0 = 24.
constexpr std::size_t balanceIndex(Long k, Long targetClass, Long attackerClass) {
  return static_cast<std::size_t>(9 * k + 3 * (targetClass - 1) + (attackerClass - 1));
}

// The needle in the stored code page.
bool nameContains(const Fighter& f, const std::string& needle) {
  return std::string_view(f.Name.data(), f.Name.size()).find(needle) != std::string_view::npos;
}

}  // namespace

void InitFightTables(FightTables& tables) {
  // The loops below start at k 1, so this is what makes class 0 mean no loss of balance.
  tables.BalanceTable.fill(0);
  // Rows: outcome class k 1..4; within a row the target child, woman, man; within those the
  // attacker child, woman, man.
  constexpr Byte levels[4][3][3] = {
      {{1, 1, 2}, {0, 1, 1}, {0, 0, 1}},
      {{2, 3, 3}, {1, 2, 2}, {1, 1, 2}},
      {{1, 2, 3}, {1, 1, 2}, {0, 1, 1}},
      {{3, 3, 4}, {2, 3, 3}, {1, 2, 3}},
  };
  for (Long k = 1; k <= 4; ++k) {
    for (Long t = 1; t <= 3; ++t) {
      for (Long a = 1; a <= 3; ++a)
        tables.BalanceTable[balanceIndex(k, t, a)] = levels[k - 1][t - 1][a - 1];
    }
  }
}

Byte BalanceLevel(const FightTables& tables, Long k, Long targetClass, Long attackerClass) {
  // Keeps the index within 0..44; anything outside counts as no effect.
  if (k < 0 || k > 4 || targetClass < 1 || targetClass > 3 || attackerClass < 1 ||
      attackerClass > 3) {
    return 0;
  }
  return tables.BalanceTable[balanceIndex(k, targetClass, attackerClass)];
}

// Price without the turn towards the target, which CheckBlow adds. An unknown blow type or punch
// speed costs 0.
Long BlowCost(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  switch (f.BlowType) {
    case Punch: {
      constexpr Long punchCosts[5] = {1, 2, 3, 5, 8};
      return f.BlowSpeed >= 0 && f.BlowSpeed <= 4 ? punchCosts[f.BlowSpeed] : 0;
    }
    case Palm:
      return 4;
    case Push:
      return 4;
    case SurfaceAction:
      return 6;
    case KickBlow:
      return 7;
    default:
      return 0;
  }
}

// Attack already carries fitness and arm damage from RecomputeCurrent, so hand blows only scale
// it.
double BlowStrength(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  switch (f.BlowType) {
    case Punch:
      switch (f.BlowSpeed) {
        case 0:
          return f.Attack / 3.0;
        case 1:
          return f.Attack * 2.0 / 3.0;
        case 2:
          return f.Attack;
        case 3:
          return f.Attack * 1.5;
        case 4:
          return f.Attack * 2.0;
        default:
          return 0.0;
      }
    case Palm:
    case Push:
      return f.Attack * 5.0 / 8.0;
    case SurfaceAction:
      // Only a stone thrown on the slabs carries weight; sand, a trip or the lights going out
      // merely distract.
      if (g.Surface == Surface::Slabs) return MinOf(f.Attack * 1.5, f.Velocity);
      return f.Attack / 6.0;
    case KickBlow:
      // Kicks start from a base value, so fitness is applied here and ArmFactor plays no part:
      // BaseAttackLeg 40 at Fitness 0.5 gives 30.
      return (1.0 - (1.0 - f.Fitness) / 2.0) * f.BaseAttackLeg;
    default:
      return 0.0;
  }
}

// CheckBlow uses this to exempt a fighter from the ban on drawing a knife against a child.
bool IsUnrestrained(const Game& g, Long n) {
  static const std::string romeo = Utf8ToCp1251("Ромео");
  // Without its first letter the needle matches the word whether or not it is capitalised, as the
  // search compares bytes.
  static const std::string feudal = Utf8ToCp1251("еодал");
  const Fighter& f = g.F(n);
  return f.Sex == 1 || nameContains(f, romeo) || nameContains(f, feudal);
}

}  // namespace tv
