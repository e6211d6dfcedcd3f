// The steps the search tries are exactly the True entries of the full candidate table, in its
// nesting order, and the table follows the rules, the skill limits and the reach of the blows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "control/CandidateTable.h"
#include "control/PlanSearch.h"
#include "control/RandomSituation.h"

namespace tv {
namespace {

using test::Arena;

// The table as it is defined: every kind, every Arg1 up to max(FighterCount, 5), every Arg2.
std::vector<PlanStep> fullTable(Game& g, Long ap) {
  const Fighter& p = g.F(g.CurrentFighter);
  const bool planStones = !(g.Surface == Surface::Slabs && p.StoneUsed());
  auto isOffLine = [](Long a, Long b) {
    return (a == 0 && (b == 2 || b == -2)) || ((a == 3 || a == -3) && (b == 1 || b == -1));
  };
  // A blow priced as impossible never passes, however many points there are, and only the first
  // of the enemies standing on a cell is a target.
  auto blowFits = [&](Long k, Long a, Long b) {
    const Long cost = CandidateCost(g, k, a, b);
    return cost < 1000 && cost <= ap && !test::BehindAStandingEnemy(g, g.CurrentFighter, a);
  };
  std::vector<PlanStep> out;
  for (Long k = 2; k <= 8; ++k) {
    for (Long a = -3; a <= std::max<Long>(g.FighterCount, 5); ++a) {
      for (Long b = -2; b <= 7; ++b) {
        const bool target = a >= 1 && a <= g.FighterCount;
        bool entry = false;
        switch (k) {
          case 2:
            entry = isOffLine(a, b);
            break;
          case 3:
            entry = a >= 0 && a <= 5 && b >= 1 && CandidateCost(g, k, a, b) <= ap;
            break;
          case 4:
            entry = target && b >= 0 && b <= 4 && blowFits(k, a, b);
            break;
          case 5:
            entry = target && b == 0 && g.Rules[Rule::Palm] && blowFits(k, a, b);
            break;
          case 6:
            entry = target && b == 0 && g.Rules[Rule::Push] && blowFits(k, a, b);
            break;
          case 7:
            entry = target && b == 0 && blowFits(k, a, b) && g.Surface < Surface::Gym && planStones;
            break;
          case 8:
            entry = target && b == 0 && g.Rules[Rule::Kick] && blowFits(k, a, b);
            break;
        }
        if (entry) out.push_back({k, a, b});
      }
    }
  }
  return out;
}

std::vector<PlanStep> listed(Game& g, Long ap) {
  SearchField enemies;
  enemies.build(g, g.CurrentFighter);
  std::vector<PlanStep> out;
  AppendCandidates(g, ap, enemies, out);
  return out;
}

bool has(const std::vector<PlanStep>& steps, PlanStep s) {
  return std::find(steps.begin(), steps.end(), s) != steps.end();
}

bool hasKind(const std::vector<PlanStep>& steps, Long kind) {
  return std::any_of(steps.begin(), steps.end(), [&](const PlanStep& s) { return s.Kind == kind; });
}

TEST(CandidateTable, ListsExactlyTheTrueEntriesOfTheFullTableInOrder) {
  std::mt19937_64 rng(2024);
  long blows = 0, throws = 0;
  for (int round = 0; round < 3000; ++round) {
    Arena arena(round);
    test::SituationShape shape;
    shape.oddCells = true;
    shape.maxFighters = round % 10 == 0 ? 40 : 14;
    test::randomSituation(arena, rng, shape);
    Game& g = arena.g();
    // Now and then more points than an impossible move's price, as a damaged file may grant.
    const Long ap =
        round % 50 == 7 ? 1000 + round : std::uniform_int_distribution<Long>(1, 14)(rng);
    const Fighter before = g.F(g.CurrentFighter);
    const auto reference = fullTable(g, ap);
    g.F(g.CurrentFighter) = before;
    const auto fast = listed(g, ap);
    ASSERT_EQ(fast, reference) << "round " << round;
    blows += std::count_if(fast.begin(), fast.end(), [](auto& s) { return s.Kind >= 4; });
    throws += std::count_if(fast.begin(), fast.end(), [&](auto& s) {
      return s.Kind == SurfaceStep && std::abs(g.F(s.Arg1).X - g.F(g.CurrentFighter).X) > 2;
    });
  }
  // The positions did reach the blows and the stone throws at all.
  EXPECT_GT(blows, 1000);
  EXPECT_GT(throws, 20);
}

struct Duel {
  explicit Duel(Long targetX = 2, Long targetY = 0) {
    Game& g = arena.g();
    planner = arena.add(0, 0, true);
    enemy = arena.add(targetX, targetY, false);
    ally = arena.add(-2, 0, true);
    g.CurrentFighter = planner;
    g.Surface = Surface::Glade;
  }
  std::vector<PlanStep> candidates(Long ap = 20) { return listed(arena.g(), ap); }
  Arena arena;
  Long planner, enemy, ally;
};

TEST(CandidateTable, TheRulesSwitchOffTheirBlows) {
  struct Case {
    int rule;
    Long kind;
  };
  for (const Case c : {Case{1, PalmStep}, Case{0, PushStep}, Case{3, KickStep}}) {
    Duel duel;
    EXPECT_TRUE(has(duel.candidates(), {c.kind, duel.enemy, 0}));
    duel.arena.g().Rules[c.rule] = false;
    EXPECT_FALSE(hasKind(duel.candidates(), c.kind)) << c.rule;
    EXPECT_TRUE(has(duel.candidates(), {PunchStep, duel.enemy, 2}));
  }
}

TEST(CandidateTable, SurfaceActionsFollowTheSurfaceAndTheStone) {
  Duel duel;
  Game& g = duel.arena.g();
  for (Long surface : {0, 1}) {
    g.Surface = surface;
    EXPECT_TRUE(has(duel.candidates(), {SurfaceStep, duel.enemy, 0}));
  }
  g.Surface = Surface::Gym;
  EXPECT_FALSE(hasKind(duel.candidates(), SurfaceStep));
  g.Surface = Surface::Slabs;
  EXPECT_TRUE(has(duel.candidates(), {SurfaceStep, duel.enemy, 0}));
  g.F(duel.planner).StoneUsed() = True;
  EXPECT_FALSE(hasKind(duel.candidates(), SurfaceStep));
}

TEST(CandidateTable, AStoneOnlyNeedsRangeAndEverythingElseANeighbour) {
  struct Case {
    Long x, y;
    bool melee, stone;
  };
  const Case cases[] = {{2, 0, true, true},    {1, 1, true, true},  {-1, -1, true, true},
                        {4, 0, false, true},   {8, 0, false, true}, {10, 0, false, false},
                        {1, 5, false, true},   {0, 2, false, true}, {3, 5, false, false},
                        {5, -5, false, false}, {0, 6, false, false}};
  for (const Case& c : cases) {
    Duel duel(c.x, c.y);
    Game& g = duel.arena.g();
    g.Surface = Surface::Slabs;
    const auto steps = duel.candidates();
    EXPECT_EQ(has(steps, {PunchStep, duel.enemy, 2}), c.melee) << c.x << "," << c.y;
    EXPECT_EQ(has(steps, {KickStep, duel.enemy, 0}), c.melee) << c.x << "," << c.y;
    EXPECT_EQ(has(steps, {SurfaceStep, duel.enemy, 0}), c.stone) << c.x << "," << c.y;
    g.Surface = Surface::Desert;
    EXPECT_EQ(has(duel.candidates(), {SurfaceStep, duel.enemy, 0}), c.melee);
  }
}

TEST(CandidateTable, SkillLimitsKeepFastStrongSwingingPunchesAndPalmsAway) {
  struct Case {
    double kick;
    std::array<bool, 5> speeds;
    bool palm;
  };
  const Case cases[] = {{0.19, {false, true, true, false, false}, false},
                        {0.2, {false, true, true, true, false}, true},
                        {0.29, {false, true, true, true, false}, true},
                        {0.3, {true, true, true, true, false}, true},
                        {0.39, {true, true, true, true, false}, true},
                        {0.4, {true, true, true, true, true}, true}};
  for (const Case& c : cases) {
    Duel duel;
    duel.arena.g().F(duel.planner).Kick = c.kick;
    const auto steps = duel.candidates();
    for (Long v = 0; v <= 4; ++v) {
      EXPECT_EQ(has(steps, {PunchStep, duel.enemy, v}), c.speeds[v]) << c.kick << " speed " << v;
    }
    EXPECT_EQ(has(steps, {PalmStep, duel.enemy, 0}), c.palm) << c.kick;
  }
}

TEST(CandidateTable, NoBlowsAtTheDownTheRemovedOrTheOwnTeam) {
  for (int variant = 0; variant < 4; ++variant) {
    Duel duel;
    Game& g = duel.arena.g();
    Fighter& e = g.F(duel.enemy);
    switch (variant) {
      case 0:
        e.Fitness = DownThreshold(e);
        break;
      case 1:
        e.OnField = False;
        break;
      case 2:
        e.TeamA = True;
        break;
      case 3:
        break;
    }
    const auto steps = duel.candidates();
    EXPECT_EQ(hasKind(steps, PunchStep), variant == 3) << variant;
    // The ally beside the planner is never a target.
    for (const PlanStep& s : steps) EXPECT_FALSE(s.Kind >= PunchStep && s.Arg1 == duel.ally);
  }
}

// A stack of enemies on one cell (a situation file or the editor can make one): blows are tried
// on the first of them still standing only, so the candidates do not grow with the stack; an
// enemy alone on its cell is a target as ever.
TEST(CandidateTable, OfEnemiesStandingOnOneCellOnlyTheFirstIsATarget) {
  Duel duel;  // the enemy stands alone at (2, 0)
  Game& g = duel.arena.g();
  std::vector<Long> stack;
  for (int i = 0; i < 50; ++i) stack.push_back(duel.arena.add(1, 1, false));
  const auto targets = [&] {
    std::set<Long> out;
    for (const PlanStep& s : duel.candidates()) {
      if (s.Kind >= PunchStep) out.insert(s.Arg1);
    }
    return out;
  };
  EXPECT_EQ(targets(), (std::set<Long>{duel.enemy, stack[0]}));
  // The first one down, the next takes its place; an ally on the cell changes nothing.
  g.F(stack[0]).Fitness = DownThreshold(g.F(stack[0]));
  g.F(stack[1]).TeamA = True;
  EXPECT_EQ(targets(), (std::set<Long>{duel.enemy, stack[2]}));
  for (Long n : stack) g.F(n).Fitness = DownThreshold(g.F(n));
  EXPECT_EQ(targets(), (std::set<Long>{duel.enemy}));
}

// Coordinates a damaged file may bring: so far apart that their difference leaves the range of a
// Long, where a wrapped difference would make two fighters look like neighbours.
TEST(CandidateTable, FightersAtTheEndsOfTheNumberRangeAreNoNeighbours) {
  Arena arena;
  Game& g = arena.g();
  const Long planner = arena.add(2147483647, 0, true);
  const Long enemy = arena.add(-2147483647, 0, false);
  g.CurrentFighter = planner;
  for (Long surface : {1, 2}) {
    g.Surface = surface;
    EXPECT_EQ(CandidateCost(g, PunchStep, enemy, 2), 1000) << surface;
    EXPECT_EQ(CandidateCost(g, SurfaceStep, enemy, 0), 1000) << surface;
    EXPECT_FALSE(hasKind(listed(g, 20), PunchStep)) << surface;
    EXPECT_EQ(CandidateCost(g, StraightMove, 0, 7), 1000);
  }
}

// A speed from a damaged file can grant a thousand points and more; an impossible blow still
// stays impossible, so the own team, the fallen and the removed are never struck.
TEST(CandidateTable, AnImpossibleBlowStaysImpossibleWithAThousandPoints) {
  Duel duel;
  Game& g = duel.arena.g();
  const Long removed = duel.arena.add(1, 1, false);
  g.F(removed).OnField = False;
  const Long fallen = duel.arena.add(1, -1, false);
  g.F(fallen).Fitness = 0;
  for (Long ap : {999, 1000, 5000}) {
    for (const PlanStep& s : duel.candidates(ap)) {
      if (s.Kind < PunchStep) continue;
      EXPECT_EQ(s.Arg1, duel.enemy) << ap << ": kind " << s.Kind << " at " << s.Arg1;
    }
    EXPECT_TRUE(has(duel.candidates(ap), {PunchStep, duel.enemy, 2})) << ap;
  }
}

TEST(CandidateTable, PricesDecideWhatIsAffordable) {
  Duel duel;
  const auto steps = duel.candidates(3);
  EXPECT_TRUE(has(steps, {PunchStep, duel.enemy, 2}));   // 3 points
  EXPECT_FALSE(has(steps, {PunchStep, duel.enemy, 3}));  // 5 points
  EXPECT_FALSE(hasKind(steps, KickStep));
  // Off-line steps are always tried, affordable or not; turns in place never.
  const auto poor = duel.candidates(1);
  for (const auto& o : OffLineOffsets) EXPECT_TRUE(has(poor, {OffLineStep, o[0], o[1]}));
  EXPECT_FALSE(hasKind(duel.candidates(99), TurnInPlace));
}

}  // namespace
}  // namespace tv
