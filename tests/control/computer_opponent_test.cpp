// The plan search: it leaves the table as it found it, keeps the hidden fighter hidden, breaks
// ties towards the first and the shorter plan, drops candidates at random, and never plans what
// the rules or the planner's skill forbid.
#include <gtest/gtest.h>

#include <algorithm>

#include "control/CandidateTable.h"
#include "control/PlanSearch.h"
#include "control/RandomSituation.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/SituationFile.h"
#include "support/ScriptedRandom.h"

namespace tv {
namespace {

using test::Arena;

std::vector<PlanStep> realSteps(const Plan& plan) {
  std::vector<PlanStep> out;
  for (int k = 1; k <= plan.StepCount; ++k) {
    if (plan.step(k).Kind != NoStep) out.push_back(plan.step(k));
  }
  return out;
}

Plan searchQuietly(Game& g, double* score = nullptr) {
  Plan best;
  g.LiveOutput = false;
  const double s = SearchPlan(g, Plan{}, best);
  g.LiveOutput = true;
  if (score) *score = s;
  return best;
}

TEST(SearchPlan, LeavesEveryRowAndTheHiddenFighterAsTheyWere) {
  std::mt19937_64 rng(99);
  long blowsPlanned = 0;
  for (int round = 0; round < 300; ++round) {
    Arena arena(1000 + round);
    test::randomSituation(arena, rng);
    Game& g = arena.g();
    auto before = std::make_unique<FighterTable>(g.Fighters);
    const Long hidden = g.HiddenFighter;
    const OccupancyGrid occupancy = g.Occupancy;
    const Plan plan = searchQuietly(g);
    for (Long n = 0; n <= MaxFighters; ++n) {
      ASSERT_TRUE(test::sameBits(g.F(n), (*before)[n])) << "round " << round << " row " << n;
      ASSERT_EQ(EncodeFighter(g.F(n)), EncodeFighter((*before)[n])) << "round " << round;
    }
    EXPECT_EQ(g.HiddenFighter, hidden);
    EXPECT_EQ(g.Occupancy.cells, occupancy.cells);
    EXPECT_EQ(g.FightResult, FightResult::None);
    EXPECT_TRUE(arena.protocol.lines.empty());
    EXPECT_TRUE(arena.view.calls.empty());
    for (const PlanStep& s : realSteps(plan)) {
      EXPECT_NE(s.Kind, TurnInPlace);
      if (s.Kind >= PunchStep) ++blowsPlanned;
    }
    EXPECT_LE(plan.StepCount, 4);
    EXPECT_EQ(plan.step(plan.StepCount).Kind, NoStep);
  }
  EXPECT_GT(blowsPlanned, 30);
}

// A simulated blow that fells an armed enemy changes both rows at once: the target lies, its
// knife and the stone change hands, the attacker's points go. The search must undo all of it.
TEST(SearchPlan, UndoesAKnockdownThatHandsOverKnifeAndStone) {
  long felled = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Arena arena(seed);
    Game& g = arena.g();
    g.Surface = Surface::Slabs;
    const Long p = arena.add(0, 0, true);
    const Long e = arena.add(2, 0, false, true, 3);
    g.CurrentFighter = p;
    g.F(p).BaseAttack = 12;
    g.F(p).StoneUsed() = True;
    g.F(e).HasKnife() = 1;
    g.F(e).Hits = g.F(e).BaseHits * (DownThreshold(g.F(e)) + 0.01) / 1.25;
    RecomputeCurrent(g, e);
    g.F(p).ActionPoints = 9;
    auto before = std::make_unique<FighterTable>(g.Fighters);

    Plan punch;
    punch.StepCount = 1;
    punch.setStep(1, {PunchStep, e, 2});
    g.LiveOutput = false;
    PerformPlan(g, punch, false);
    g.LiveOutput = true;
    if (g.F(e).Status != Status::Lying) continue;
    ++felled;
    ASSERT_EQ(g.F(p).HasKnife(), 1);
    ASSERT_EQ(g.F(e).HasKnife(), 0);
    ASSERT_FALSE(g.F(p).StoneUsed());
    ASSERT_TRUE(g.F(e).StoneUsed());
    ASSERT_LT(g.F(p).ActionPoints, 9);

    g.Fighters = *before;
    const Plan plan = searchQuietly(g);
    for (Long n = 0; n <= MaxFighters; ++n) {
      ASSERT_TRUE(test::sameBits(g.F(n), (*before)[n])) << "seed " << seed << " row " << n;
    }
    bool strikes = false;
    for (const PlanStep& s : realSteps(plan))
      strikes = strikes || (s.Kind >= PunchStep && s.Arg1 == e);
    EXPECT_TRUE(strikes) << "seed " << seed;
  }
  EXPECT_GT(felled, 5);
}

TEST(SearchPlan, AMoveOfTheHiddenPlannerInTheSearchDoesNotRevealIt) {
  Arena arena(5);
  Game& g = arena.g();
  const Long p = arena.add(0, 0, true);
  arena.add(12, 0, false);
  g.CurrentFighter = p;
  g.HiddenFighter = p;
  g.F(p).ActionPoints = 8;
  const Plan plan = searchQuietly(g);
  EXPECT_FALSE(realSteps(plan).empty());
  EXPECT_EQ(g.HiddenFighter, p);
}

TEST(SearchPlan, WithoutActionPointsTheEmptyPlanWinsWithoutADraw) {
  Arena arena;
  Game& g = arena.g();
  const Long p = arena.add(0, 0, true);
  arena.add(2, 0, false);
  g.CurrentFighter = p;
  g.F(p).ActionPoints = 0;
  g.setRandom(std::make_unique<test::ScriptedRandom>());  // any draw would throw
  double score = 0;
  const Plan plan = searchQuietly(g, &score);
  EXPECT_EQ(plan.StepCount, 1);
  EXPECT_EQ(plan.step(1), PlanStep{});
  EXPECT_EQ(score, EvaluatePosition(g));
}

// A planner closed in by allies: only its six off-line steps are candidates, and each costs all
// three of its points, so the search is one level deep and draws one number per candidate.
struct Enclosed {
  Enclosed() {
    Game& g = arena.g();
    planner = arena.add(0, 0, true);
    for (Long d = 0; d < 6; ++d) {
      const CellOffset o = DirectionOffset(d);
      arena.add(o.dx, o.dy, true);
    }
    arena.add(0, 8, false);  // far enough for no blow, near enough for the distance to count
    g.CurrentFighter = planner;
    g.F(planner).ActionPoints = 3;
    SearchField enemies;
    enemies.build(g, planner);
    AppendCandidates(g, 3, enemies, candidates);
  }
  // Keeps the listed candidates (by their off-line offset) and drops the others.
  Plan searchKeeping(std::vector<std::array<Long, 2>> kept) {
    Game& g = arena.g();
    std::vector<double> draws;
    for (const PlanStep& s : candidates) {
      const bool keep =
          std::find(kept.begin(), kept.end(), std::array<Long, 2>{s.Arg1, s.Arg2}) != kept.end();
      draws.push_back(keep ? 0.0 : 0.9);
    }
    auto script = std::make_unique<test::ScriptedRandom>(draws);
    auto* scripted = script.get();
    g.setRandom(std::move(script));
    const Plan plan = searchQuietly(g);
    EXPECT_EQ(scripted->remaining(), 0u);
    return plan;
  }
  Arena arena;
  Long planner = 0;
  std::vector<PlanStep> candidates;
};

TEST(SearchPlan, OnlyTheSixOffLineStepsAreTriedFromAnEnclosedCell) {
  Enclosed e;
  ASSERT_EQ(e.candidates.size(), 6u);
  for (const PlanStep& s : e.candidates) EXPECT_EQ(s.Kind, OffLineStep);
}

TEST(SearchPlan, TheFirstOfEqualPlansWinsAndABetterLaterOneReplacesIt) {
  Enclosed e;
  // (-3, 1) and (3, 1) come equally near the enemy at (0, 8); (0, 2) nearer still.
  EXPECT_EQ(realSteps(e.searchKeeping({{-3, 1}, {3, 1}})),
            (std::vector<PlanStep>{{OffLineStep, -3, 1}}));
  EXPECT_EQ(realSteps(e.searchKeeping({{3, 1}, {-3, 1}})),
            (std::vector<PlanStep>{{OffLineStep, -3, 1}}));
  EXPECT_EQ(realSteps(e.searchKeeping({{-3, 1}, {0, 2}, {3, 1}})),
            (std::vector<PlanStep>{{OffLineStep, 0, 2}}));
  // Farther than standing still: the empty plan stays.
  EXPECT_TRUE(realSteps(e.searchKeeping({{0, -2}, {-3, -1}})).empty());
  EXPECT_TRUE(realSteps(e.searchKeeping({})).empty());
}

TEST(SearchPlan, AStepThatChangesNothingLosesToTheShorterPlan) {
  Enclosed e;
  Game& g = e.arena.g();
  e.arena.add(0, 2, true);  // the off-line cell (0, 2) is taken: that step does nothing
  RebuildOccupancy(g);
  // Root: only (0, 2) is kept. It leaves the points unspent, so its node lists the same six
  // steps again, all dropped.
  std::vector<double> draws{0.9, 0.9, 0.9, 0.0, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9};
  auto script = std::make_unique<test::ScriptedRandom>(draws);
  auto* scripted = script.get();
  g.setRandom(std::move(script));
  const Plan plan = searchQuietly(g);
  EXPECT_EQ(scripted->remaining(), 0u);
  EXPECT_EQ(plan.StepCount, 1);
  EXPECT_TRUE(realSteps(plan).empty());
}

TEST(SearchPlan, ACandidateIsKeptBelowThreeQuartersOnly) {
  for (const auto& [draw, kept] : {std::pair{0.7499, true}, std::pair{0.75, false}}) {
    Enclosed e;
    std::vector<double> draws(e.candidates.size(), 0.9);
    draws[3] = draw;  // (0, 2), the best step
    ASSERT_EQ(e.candidates[3], (PlanStep{OffLineStep, 0, 2}));
    e.arena.g().setRandom(std::make_unique<test::ScriptedRandom>(draws));
    EXPECT_EQ(realSteps(searchQuietly(e.arena.g())).size(), kept ? 1u : 0u) << draw;
  }
}

TEST(SearchPlan, DropsEachCandidateAQuarterOfTheTime) {
  // With a seeded generator and with the game's own, which reseeds from the clock.
  for (const bool clock : {false, true}) {
    Enclosed e;
    Game& g = e.arena.g();
    if (clock) {
      g.setRandom(std::make_unique<ClockRandom>());
    } else {
      g.setRandom(std::make_unique<SeededRandom>(3));
    }
    int best = 0;
    const int searches = 4000;
    for (int i = 0; i < searches; ++i) {
      const auto steps = realSteps(searchQuietly(g));
      if (steps.size() == 1 && steps[0] == PlanStep{OffLineStep, 0, 2}) ++best;
    }
    // The best step is played exactly when it was not dropped: 3 in 4 searches. Over 4000 of
    // them the share lies within this of 3 in 4 but for 4.4 standard deviations (0.0068 each).
    constexpr double SamplingSlack = 0.03;
    EXPECT_NEAR(best / double(searches), 0.75, SamplingSlack) << (clock ? "clock" : "seeded");
  }
}

TEST(SearchPlan, ForbiddenAndUnskilledBlowsAreNeverPlanned) {
  struct Case {
    int rule;  // -1: none switched off
    Long surface;
    double kick;
    bool stoneUsed;
  };
  const Case cases[] = {
      {Rule::Palm, Surface::Glade, 0.6, false}, {Rule::Push, Surface::Glade, 0.6, false},
      {Rule::Kick, Surface::Glade, 0.6, false}, {-1, Surface::Gym, 0.6, false},
      {-1, Surface::Slabs, 0.6, true},          {-1, Surface::Glade, 0.39, false}};
  for (const Case& c : cases) {
    bool anyBlow = false;
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      Arena arena(seed);
      Game& g = arena.g();
      const Long p = arena.add(0, 0, true);
      arena.add(2, 0, false, false, 3);
      arena.add(-1, 1, false, false, 5);
      g.CurrentFighter = p;
      g.Surface = c.surface;
      if (c.rule >= 0) g.Rules[c.rule] = false;
      // Through the base value, so that the simulated blows' recomputing keeps it as low.
      g.F(p).BaseKick = static_cast<Long>(c.kick * 100 + 0.5);
      RecomputeCurrent(g, p);
      g.F(p).StoneUsed() = toBoolean(c.stoneUsed);
      g.F(p).ActionPoints = 12;
      for (const PlanStep& s : realSteps(searchQuietly(g))) {
        anyBlow = anyBlow || s.Kind >= PunchStep;
        EXPECT_NE(s.Kind, TurnInPlace);
        EXPECT_FALSE(c.rule == 1 && s.Kind == PalmStep);
        EXPECT_FALSE(c.rule == 0 && s.Kind == PushStep);
        EXPECT_FALSE(c.rule == 3 && s.Kind == KickStep);
        EXPECT_FALSE((c.surface == 3 || c.stoneUsed) && s.Kind == SurfaceStep);
        EXPECT_FALSE(c.kick < 0.4 && s.Kind == PunchStep && s.Arg2 == 4);
      }
    }
    EXPECT_TRUE(anyBlow) << "rule " << c.rule << " surface " << c.surface;
  }
}

// The scores of the position below. The enemies add up to 20.666...: the standing one's 22 hits and
// the fallen one's 4, less a third of its 22 base hits for the sand in its eyes and 3 for each of
// its 2 points of debt with a knife in hand, plus 8 for the knife.
// The planner is fit enough for the standing enemy 4 columns off: 4 x 4 / 10000 on top.
constexpr double NearestEnemyFourColumnsOff = -20.668266666666668;
// Sand in the planner's eyes turns that term round: it prefers distance.
constexpr double PlannerWithSandInItsEyes = -20.665066666666668;
// A knife in the planner's hand takes 8 off.
constexpr double PlannerWithAKnife = -12.668266666666668;
// No enemy it is fit enough for: 1 in place of the distance term.
constexpr double NoEnemyToCloseIn = -21.666666666666668;

TEST(EvaluatePosition, EnemyHitsDominateAndTheNearestFitEnemyBreaksTies) {
  Arena arena;
  Game& g = arena.g();
  const Long p = arena.add(0, 0, true);
  const Long standing = arena.add(4, 0, false);
  const Long down = arena.add(-4, 2, false);
  const Long ally = arena.add(2, 0, true);
  g.CurrentFighter = p;
  Fighter& d = g.F(down);
  d.Hits = 4;
  d.Fitness = 0.2;
  d.Status = Status::Lying;  // given up, still counted
  d.SandInEyes() = True;
  d.HasKnife() = 1;
  d.PointDebt = 2;
  g.F(ally).Hits = 3;
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), NearestEnemyFourColumnsOff);

  g.F(p).SandInEyes() = True;
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), PlannerWithSandInItsEyes);
  g.F(p).SandInEyes() = False;
  g.F(p).HasKnife() = 1;
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), PlannerWithAKnife);
  g.F(p).HasKnife() = 0;

  g.F(p).Fitness = 0.9;  // less fit than the standing enemy: no distance term
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), NoEnemyToCloseIn);
  g.Surface = Surface::Slabs;  // ... unless, without a stone of its own, the enemy has one
  g.F(p).StoneUsed() = True;
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), NearestEnemyFourColumnsOff);
  g.HiddenFighter = standing;
  EXPECT_DOUBLE_EQ(EvaluatePosition(g), NoEnemyToCloseIn);
}

TEST(PerformPlan, PlaysTheStepsInOrderForTheCurrentFighter) {
  Arena arena;
  Game& g = arena.g();
  const Long p = arena.add(0, 0, true);
  g.CurrentFighter = p;
  g.F(p).ActionPoints = 20;
  Plan plan;
  plan.StepCount = 3;
  plan.setStep(1, {StraightMove, 0, 2});  // to (4, 0)
  plan.setStep(2, {OffLineStep, 0, 2});   // to (4, 2)
  plan.setStep(3, {PunchStep, 0, 4});     // selects the swinging punch, strikes no one
  PerformPlan(g, plan, true);
  EXPECT_EQ(g.F(p).X, 4);
  EXPECT_EQ(g.F(p).Y, 2);
  EXPECT_EQ(g.F(p).BlowType, Punch);
  EXPECT_EQ(g.F(p).BlowSpeed, 4);
  EXPECT_EQ(arena.view.callsStartingWith("DoEvents").size() >= 3, true);
}

}  // namespace
}  // namespace tv
