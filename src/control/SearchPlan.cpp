#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "control/CandidateTable.h"
#include "control/EvaluatePosition.h"
#include "control/PlanSearch.h"

namespace tv {

namespace {

constexpr int LastStep = 4;          // three real steps and the closing empty one
constexpr double KeepChance = 0.75;  // each candidate is dropped at random at every node

bool isBlow(Long kind) {
  return kind >= PunchStep && kind <= KickStep;
}

// A simulation with show False changes nothing of a row before its knife: the personage, its
// team, its presence on the field, its other items (the rules touch those only in real actions
// or outside a fight). Putting back the rest puts back the whole row.
constexpr std::size_t ChangingPart = offsetof(Fighter, Items) + (KnifeItem - FirstItemIndex);
static_assert(std::is_standard_layout_v<Fighter> && std::is_trivially_copyable_v<Fighter>);

void putBack(Fighter& to, const Fighter& from) {
  std::memcpy(reinterpret_cast<char*>(&to) + ChangingPart,
              reinterpret_cast<const char*>(&from) + ChangingPart, sizeof(Fighter) - ChangingPart);
}

// A step that strikes someone: the only kind that draws numbers and changes other rows.
bool strikes(const PlanStep& s) {
  return isBlow(s.Kind) && s.Arg1 > 0 && s.Arg1 <= MaxFighters;
}

// The steps of a node's plan from step `first` on, no longer than the search goes below the
// node: its best continuation, handed up from child to parent.
struct Tail {
  int length = 0;
  std::array<PlanStep, LastStep> steps{};
};

// Every node starts from the position the search found on entry, so one backup serves all of
// them. A simulation changes only the planner, the targets of the plan's blows and, when the
// hidden fighter moves, HiddenFighter; restoring just those keeps the search's cost independent
// of the size of the table.
//
// Moves and the other steps that strike no one draw no number and change only the planner's
// row, always alike. So the planner's row after a plan's leading moves is kept for the nodes
// below it, which re-simulate only their steps after those moves; the blows, which must roll
// anew at every node, are simulated in full every time.
struct Search {
  explicit Search(Game& game) : g(game) {}
  Game& g;
  Long planner = 0;
  Long hiddenFighter = 0;
  SearchField field;
  SearchScore score;
  std::vector<Long> struck;  // the targets of the node's blows
  SearchTrace* trace = nullptr;
  // The plan of the node being simulated; steps 1..Capacity at [0..Capacity-1].
  std::array<PlanStep, Plan::Capacity> path{};
  // afterMoves[k]: the planner's row after the first k steps of the path, all of which strike no
  // one (afterMoves[0] is the row on entry).
  std::array<Fighter, Plan::Capacity + 1> afterMoves{};
  std::array<std::vector<PlanStep>, LastStep + 1> candidates;  // one list per step number

  void backUp(Long row) {
    if (row >= 0 && row <= MaxFighters) g.Search.PlanBackup[row] = g.Fighters[row];
  }
  void restore(Long row) {
    if (row >= 0 && row <= MaxFighters) putBack(g.Fighters[row], g.Search.PlanBackup[row]);
  }
  // Puts back what the simulation of steps 1..steps changed besides the planner, whose row every
  // node sets itself before it simulates.
  void restoreStruck(int steps) {
    for (int k = 0; k < steps; ++k) {
      if (isBlow(path[k].Kind) && path[k].Arg1 > 0) restore(path[k].Arg1);
    }
    g.HiddenFighter = hiddenFighter;
  }

  // The node of step n: path[0..n-2] is its plan (step n is the empty one), the first `moves`
  // steps of which strike no one and left the planner's row in afterMoves[moves]. Every node
  // sets the planner's row itself; the other rows are as on entry.
  double node(int n, int moves, Tail& best);
};

double Search::node(int n, int moves, Tail& best) {
  putBack(g.Fighters[planner], afterMoves[static_cast<std::size_t>(moves)]);
  if (trace) {
    trace->note(g.Fighters[planner], path.data() + moves,
                static_cast<std::size_t>(std::max(n - 1 - moves, 0)));
  }
  // Whether the whole plan strikes no one: the steps before `moves` do not.
  bool onlyMoves = true;
  for (int k = moves; k < n - 1; ++k) {
    const PlanStep& s = path[static_cast<std::size_t>(k)];
    onlyMoves = onlyMoves && !strikes(s);
    PerformStep(g, s.Kind, s.Arg1, s.Arg2, false);
  }
  // The closing empty step does nothing; the plan that stops here is the best one so far.
  best.length = 1;
  best.steps[0] = {};
  struck.clear();
  for (int k = 0; k < n - 1; ++k) {
    if (strikes(path[static_cast<std::size_t>(k)]))
      struck.push_back(path[static_cast<std::size_t>(k)].Arg1);
  }
  double bestScore = score(g, struck);
  const Long ap = g.F(planner).ActionPoints;
  const bool expand = ap > 0 && n < LastStep;
  if (expand && onlyMoves) afterMoves[static_cast<std::size_t>(n - 1)] = g.Fighters[planner];
  std::vector<PlanStep>& steps = candidates[static_cast<std::size_t>(n)];
  steps.clear();
  // A node at the last step has no children, so its candidates would never be looked at.
  if (expand) AppendCandidates(g, ap, field, steps);
  restoreStruck(n - 1);
  if (!expand) return bestScore;

  Tail child;
  for (const PlanStep& step : steps) {
    // The keep-or-drop number matters only for steps the table allows, so only they draw it.
    if (!(g.Rnd() < KeepChance)) continue;
    path[static_cast<std::size_t>(n - 1)] = step;
    const double score = node(n + 1, onlyMoves ? n - 1 : moves, child);
    // Only a strictly better plan replaces the one found first; the shorter plan keeps ties.
    if (score > bestScore) {
      bestScore = score;
      best.length = child.length + 1;
      best.steps[0] = step;
      std::copy_n(child.steps.begin(), child.length, best.steps.begin() + 1);
    }
  }
  return bestScore;
}

}  // namespace

void SearchTrace::note(const Fighter& planner, const PlanStep* first, std::size_t count) {
  Simulation s;
  s.plannerRow = plannerRows.size();
  // Nodes start from the few rows kept after leading moves; the last ones stored are compared.
  for (std::size_t back = 1; back <= std::min<std::size_t>(plannerRows.size(), 8); ++back) {
    if (std::memcmp(&plannerRows[plannerRows.size() - back], &planner, sizeof planner) == 0) {
      s.plannerRow = plannerRows.size() - back;
      break;
    }
  }
  if (s.plannerRow == plannerRows.size()) plannerRows.push_back(planner);
  s.firstStep = steps.size();
  s.stepCount = count;
  steps.insert(steps.end(), first, first + count);
  simulations.push_back(s);
}

double SearchPlan(Game& g, const Plan& given, Plan& best) {
  return SearchPlan(g, given, best, nullptr);
}

double SearchPlan(Game& g, const Plan& given, Plan& best, SearchTrace* trace) {
  Search search(g);
  search.trace = trace;
  search.planner = g.CurrentFighter;
  search.hiddenFighter = g.HiddenFighter;
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  std::copy(g.Fighters.begin() + 1, g.Fighters.begin() + 1 + count,
            g.Search.PlanBackup.begin() + 1);
  // Rows outside 1..FighterCount that a simulation could still touch.
  search.backUp(search.planner);
  const int givenSteps = std::clamp<int>(given.StepCount, 0, Plan::Capacity - 1);
  for (int k = 1; k <= std::clamp<int>(given.StepCount, 0, Plan::Capacity); ++k) {
    const PlanStep s = given.step(k);
    if (isBlow(s.Kind) && s.Arg1 > 0) search.backUp(s.Arg1);
  }
  for (int k = 1; k <= givenSteps; ++k)
    search.path[static_cast<std::size_t>(k - 1)] = given.step(k);
  search.field.build(g, search.planner);
  search.score.build(g, search.planner, search.field.rows());
  search.afterMoves[0] = g.Fighters[search.planner];

  // Steps beyond the given plan's own are the closing empty one and what the search adds.
  Tail tail;
  const double score = search.node(givenSteps + 1, 0, tail);
  g.Fighters[search.planner] = search.afterMoves[0];

  best = Plan{};
  best.StepCount = givenSteps + tail.length;
  for (int k = 1; k <= givenSteps; ++k) best.setStep(k, given.step(k));
  for (int k = 0; k < tail.length; ++k) best.setStep(givenSteps + 1 + k, tail.steps[k]);
  return score;
}

}  // namespace tv
