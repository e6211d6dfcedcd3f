#include <algorithm>
#include <array>
#include <vector>

#include "control/CandidateTable.h"
#include "control/ComputerOpponent.h"
#include "control/EvaluatePosition.h"

namespace tv {

namespace {

constexpr int LastStep = 4;          // three real steps and the closing empty one
constexpr double KeepChance = 0.75;  // each candidate is dropped at random at every node

bool isBlow(Long kind) {
  return kind >= PunchStep && kind <= KickStep;
}

// Every node starts from the position the search found on entry, so one backup serves all of
// them. A simulation changes only the planner, the targets of the plan's blows and, when the
// hidden fighter moves, HiddenFighter; restoring just those keeps the search's cost independent
// of the size of the table.
struct Search {
  explicit Search(Game& game) : g(game) {}
  Game& g;
  Long planner = 0;
  Long hiddenFighter = 0;
  EnemyMap enemies;
  std::array<std::vector<PlanStep>, LastStep + 1> candidates;  // one list per step number

  void backUp(Long row) {
    if (row >= 0 && row <= MaxFighters) g.PlanBackup[row] = g.Fighters[row];
  }
  void restore(Long row) {
    if (row >= 0 && row <= MaxFighters) g.Fighters[row] = g.PlanBackup[row];
  }
  void restoreAfter(const Plan& plan) {
    restore(planner);
    for (int k = 1; k <= plan.StepCount; ++k) {
      const PlanStep s = plan.step(k);
      if (isBlow(s.Kind) && s.Arg1 > 0) restore(s.Arg1);
    }
    g.HiddenFighter = hiddenFighter;
  }

  double node(const Plan& given, Plan& best);
};

double Search::node(const Plan& given, Plan& best) {
  Plan work = given;
  const int n = std::clamp<int>(given.StepCount, 0, Plan::Capacity - 1) + 1;
  work.StepCount = n;
  work.setStep(n, {});
  best = work;

  PerformPlan(g, work, false);
  double bestScore = EvaluatePositionOver(g, enemies.rows());
  const Long ap = g.F(planner).ActionPoints;
  const bool expand = ap > 0 && n < LastStep;
  std::vector<PlanStep>& steps = candidates[static_cast<std::size_t>(n)];
  steps.clear();
  // A node at the last step has no children, so its candidates would never be looked at.
  if (expand) AppendCandidates(g, ap, enemies, steps);
  restoreAfter(work);

  if (expand) {
    Plan child;
    for (const PlanStep& step : steps) {
      // The keep-or-drop number matters only for steps the table allows, so only they draw it.
      if (!(g.Rnd() < KeepChance)) continue;
      work.setStep(n, step);
      const double score = node(work, child);
      // Only a strictly better plan replaces the one found first; the shorter plan keeps ties.
      if (score > bestScore) {
        bestScore = score;
        best = child;
      }
    }
  }
  return bestScore;
}

}  // namespace

double SearchPlan(Game& g, const Plan& given, Plan& best) {
  Search search(g);
  search.planner = g.CurrentFighter;
  search.hiddenFighter = g.HiddenFighter;
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  std::copy(g.Fighters.begin() + 1, g.Fighters.begin() + 1 + count, g.PlanBackup.begin() + 1);
  // Rows outside 1..FighterCount that a simulation could still touch.
  search.backUp(search.planner);
  for (int k = 1; k <= std::clamp<int>(given.StepCount, 0, Plan::Capacity); ++k) {
    const PlanStep s = given.step(k);
    if (isBlow(s.Kind) && s.Arg1 > 0) search.backUp(s.Arg1);
  }
  search.enemies.build(g, search.planner);
  return search.node(given, best);
}

}  // namespace tv
