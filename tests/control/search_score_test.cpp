// The score the search gives its positions against EvaluatePosition: to the bit on ordinary
// fields, within a billionth on large ones, and alike for equal positions on both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "control/CandidateTable.h"
#include "control/EvaluatePosition.h"
#include "control/PlanSearch.h"
#include "control/RandomSituation.h"

namespace tv {
namespace {

// Compares the bytes, so a difference in the last bit fails, and 0.0 and -0.0 count as different
// although == would call them equal.
bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SearchScore, IsEvaluatePositionOnOrdinaryFieldsAndWithinABillionthOnLargeOnes) {
  std::mt19937_64 rng(77);
  long large = 0, struckAndChanged = 0;
  for (int round = 0; round < 160; ++round) {
    test::Arena arena(static_cast<std::uint64_t>(round) + 1);
    test::SituationShape shape;
    // Odd rounds are the big ones, 80 of the 160; the check at the end wants more than 60 rounds
    // above LargeField.
    const bool big = round % 2 == 1;
    shape.minFighters = big ? 150 : 2;
    shape.maxFighters = big ? 400 : 14;
    shape.spreadX = big ? 10 : 5;
    shape.spreadY = big ? 17 : 4;
    test::randomSituation(arena, rng, shape);
    Game& g = arena.g();
    g.LiveOutput = false;
    const Long p = g.CurrentFighter;
    g.F(p).ActionPoints = 12;

    SearchField field;
    field.build(g, p);
    SearchScore score;
    // Built once from the untouched table and reused by all 40 trials, so each trial has to put
    // the fighters back before the next.
    score.build(g, p, field.rows());
    large += field.rows().size() > SearchScore::LargeField;
    std::vector<PlanStep> candidates;
    AppendCandidates(g, 12, field, candidates);
    auto before = std::make_unique<FighterTable>(g.Fighters);
    const Long hidden = g.HiddenFighter;

    for (int trial = 0; trial < 40; ++trial) {
      Plan plan;
      std::vector<Long> struck;
      plan.StepCount = std::uniform_int_distribution<int>(0, 3)(rng);
      for (int k = 1; k <= plan.StepCount; ++k) {
        // Steps are drawn independently from the candidates of the starting position, so a target
        // can come up twice and then stands twice in struck.
        const PlanStep s =
            candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(rng)];
        plan.setStep(k, s);
        if (s.Kind >= PunchStep) struck.push_back(s.Arg1);
      }
      PerformPlan(g, plan, false);
      const double expected = EvaluatePosition(g);
      const double fast = score(g, struck);
      if (field.rows().size() > SearchScore::LargeField) {
        // The tolerance is relative: for an expected score of 5000 the two may differ by 0.000005.
        ASSERT_LE(std::fabs(fast - expected), 1e-9 * std::fabs(expected)) << "round " << round;
      } else {
        ASSERT_TRUE(sameBits(fast, expected))
            << "round " << round << ": " << fast << " " << expected;
      }
      // Naming rows the plan did not change changes nothing.
      std::vector<Long> more = struck;
      // Tops the list up to three rows; a struck row whose blow changed nothing can be named a
      // second time here.
      for (Long row : field.rows()) {
        if (more.size() >= 3) break;
        const Fighter& now = g.F(row);
        if (std::memcmp(&now, &(*before)[static_cast<std::size_t>(row)], sizeof now) == 0)
          more.push_back(row);
      }
      ASSERT_TRUE(sameBits(score(g, more), fast)) << "round " << round;
      for (Long row : struck) {
        struckAndChanged += g.F(row).Hits != (*before)[static_cast<std::size_t>(row)].Hits;
      }
      // Comes after the count above, which still needs the hits the plan left; HiddenFighter is
      // not part of the table and is restored separately.
      g.Fighters = *before;
      g.HiddenFighter = hidden;
    }
  }
  EXPECT_GT(large, 60);
  EXPECT_GT(struckAndChanged, 300);  // the plans did hurt their targets
}

}  // namespace
}  // namespace tv
