// The search against a plain, unoptimised one that follows the rules of the search word for
// word: a full backup at every node, the whole candidate table built through CandidateCost (with
// the one bound the search adds: of enemies standing on one cell only the first is a target), a
// number drawn for every entry of the table, and the score over every row. With a generator that
// always returns the same number both keep every candidate and roll every simulated blow alike,
// so the two must find the same plan with the same score and leave the same table.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "control/PlanSearch.h"
#include "control/RandomSituation.h"
#include "core/Random.h"
#include "support/SearchPositions.h"

namespace tv {
namespace {

class ConstantRandom : public Random {
 public:
  explicit ConstantRandom(double value) : m_value(value) {}
  double Rnd() override { return m_value; }
  void Randomize() override {}

 private:
  double m_value;
};

struct ReferenceSearch {
  Game& g;

  double node(const Plan& given, Plan& best) {
    const Long count = g.FighterCount;
    const std::vector<Fighter> backup(g.Fighters.begin() + 1, g.Fighters.begin() + 1 + count);
    Plan work = given;
    const int n = given.StepCount + 1;
    work.StepCount = n;
    work.setStep(n, {});
    best = work;

    PerformPlan(g, work, false);
    double bestScore = EvaluatePosition(g);
    const Long p = g.CurrentFighter;
    const Long ap = g.F(p).ActionPoints;

    const Long maxA = std::max<Long>(count, 5);
    const Long spanA = maxA + 4;
    std::vector<char> table(static_cast<std::size_t>(7 * spanA * 10), 0);
    auto at = [&](Long k, Long a, Long b) -> char& {
      return table[static_cast<std::size_t>(((k - 2) * spanA + (a + 3)) * 10 + (b + 2))];
    };
    if (ap > 0) {
      for (const auto& o : OffLineOffsets) at(2, o[0], o[1]) = 1;
      for (Long d = 0; d <= 5; ++d) {
        for (Long s = 1; s <= 7; ++s) at(3, d, s) = CandidateCost(g, 3, d, s) <= ap;
      }
      for (Long t = 1; t <= count; ++t) {
        if (test::BehindAStandingEnemy(g, p, t)) continue;
        for (Long v = 0; v <= 4; ++v) at(4, t, v) = CandidateCost(g, 4, t, v) <= ap;
        at(5, t, 0) = g.Rules[Rule::Palm] && CandidateCost(g, 5, t, 0) <= ap;
        at(6, t, 0) = g.Rules[Rule::Push] && CandidateCost(g, 6, t, 0) <= ap;
        at(7, t, 0) = CandidateCost(g, 7, t, 0) <= ap && g.Surface < Surface::Gym &&
                      !(g.Surface == Surface::Slabs && g.F(p).StoneUsed());
        at(8, t, 0) = g.Rules[Rule::Kick] && CandidateCost(g, 8, t, 0) <= ap;
      }
    }
    std::copy(backup.begin(), backup.end(), g.Fighters.begin() + 1);

    if (ap > 0 && n < 4) {
      for (Long k = 2; k <= 8; ++k) {
        for (Long a = -3; a <= maxA; ++a) {
          for (Long b = -2; b <= 7; ++b) {
            const double r = g.Rnd();
            if (r < 0.75 && at(k, a, b)) {
              work.setStep(n, {k, a, b});
              Plan child;
              const double score = node(work, child);
              if (score > bestScore) {
                bestScore = score;
                best = child;
              }
            }
          }
        }
      }
      work.setStep(n, {});
    }
    return bestScore;
  }
};

TEST(SearchPlan, FindsWhatTheLiteralSearchFinds) {
  std::mt19937_64 rng(4711);
  long plansWithBlows = 0, knockdowns = 0;
  for (int round = 0; round < 400; ++round) {
    test::Arena arena(round);
    test::SituationShape shape;
    shape.minFighters = 2;
    shape.maxFighters = 7;
    shape.spreadX = 2;
    shape.spreadY = 2;
    test::randomSituation(arena, rng, shape);
    Game& g = arena.g();
    g.F(g.CurrentFighter).ActionPoints = std::uniform_int_distribution<Long>(1, 10)(rng);
    const double value = std::array{0.0, 0.3, 0.6}[static_cast<std::size_t>(round % 3)];
    g.LiveOutput = false;

    auto before = std::make_unique<FighterTable>(g.Fighters);
    g.setRandom(std::make_unique<ConstantRandom>(value));
    Plan expected;
    const double expectedScore = ReferenceSearch{g}.node(Plan{}, expected);
    auto afterReference = std::make_unique<FighterTable>(g.Fighters);

    g.Fighters = *before;
    Plan found;
    const double score = SearchPlan(g, Plan{}, found);

    ASSERT_EQ(found, expected) << "round " << round;
    ASSERT_EQ(std::memcmp(&score, &expectedScore, sizeof score), 0) << "round " << round;
    for (Long n = 0; n <= g.FighterCount; ++n) {
      ASSERT_TRUE(test::sameBits(g.F(n), (*afterReference)[n])) << "round " << round;
      ASSERT_TRUE(test::sameBits(g.F(n), (*before)[n])) << "round " << round;
    }

    bool blow = false;
    for (int k = 1; k <= found.StepCount; ++k) blow = blow || found.step(k).Kind >= PunchStep;
    plansWithBlows += blow;
    // Playing the plan silently shows whether it brings someone down.
    PerformPlan(g, found, false);
    for (Long n = 1; n <= g.FighterCount; ++n) {
      knockdowns += g.F(n).Status == Status::Lying && (*before)[n].Status != Status::Lying;
    }
  }
  // The positions reached blows and fallen targets, not only moves.
  EXPECT_GT(plansWithBlows, 40);
  EXPECT_GT(knockdowns, 8);
}

std::string planKey(const Plan& plan) {
  std::string key;
  for (int k = 1; k <= plan.StepCount; ++k) {
    const PlanStep s = plan.step(k);
    if (s.Kind != NoStep) {
      key += std::to_string(s.Kind) + ":" + std::to_string(s.Arg1) + ":" + std::to_string(s.Arg2) +
             " ";
    }
  }
  return key;
}

// The game's own generator reseeds at every simulated blow, so its searches cannot be replayed;
// what must hold is that they choose plans as often as the literal search does with an ordinary
// generator. Two samples of the chosen plans are compared with a chi-square test whose bound a
// fair comparison exceeds once in a million runs.
TEST(SearchPlan, WithTheGamesGeneratorPlansAreDistributedAsInTheLiteralSearch) {
  constexpr int Searches = 1500;
  std::map<std::string, std::array<long, 2>> counts;
  auto g = test::duelPosition();
  test::readyToSearch(*g, 4);
  g->setRandom(std::make_unique<SeededRandom>(5));
  for (int i = 0; i < Searches; ++i) {
    Plan plan;
    ReferenceSearch{*g}.node(Plan{}, plan);
    ++counts[planKey(plan)][0];
  }
  g->setRandom(std::make_unique<ClockRandom>());
  for (int i = 0; i < Searches; ++i) {
    Plan plan;
    SearchPlan(*g, Plan{}, plan);
    ++counts[planKey(plan)][1];
  }
  // Plans seen too rarely for the test are pooled.
  std::array<long, 2> rare{0, 0};
  double chi = 0;
  int categories = 0;
  for (const auto& [key, c] : counts) {
    if (c[0] + c[1] < 20) {
      rare[0] += c[0];
      rare[1] += c[1];
      continue;
    }
    chi += std::pow(c[0] - c[1], 2) / static_cast<double>(c[0] + c[1]);
    ++categories;
  }
  if (rare[0] + rare[1] > 0) {
    chi += std::pow(rare[0] - rare[1], 2) / static_cast<double>(rare[0] + rare[1]);
    ++categories;
  }
  ASSERT_GE(categories, 4) << "too few different plans to compare";
  // Wilson-Hilferty: the chi-square quantile of 1 - 1e-6 for these degrees of freedom.
  const double df = categories - 1;
  const double bound = df * std::pow(1 - 2 / (9 * df) + 4.753 * std::sqrt(2 / (9 * df)), 3);
  EXPECT_LT(chi, bound) << categories << " kinds of plan";
}

}  // namespace
}  // namespace tv
