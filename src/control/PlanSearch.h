#pragma once
// The plans of a computer fighter: a randomly pruned search over plans of up to three actions,
// each plan simulated with the real mechanics on the real fighter table and scored by
// EvaluatePosition; playing a plan, pricing a candidate step and scoring a position.
#include <vector>

#include "control/Plan.h"
#include "core/Game.h"
#include "core/Geometry.h"

namespace tv {

// Finds the best continuation of `given` for CurrentFighter and returns its score. The fighter
// rows and HiddenFighter are exactly as they were on entry when it returns. Callers run it
// inside a SilentSimulation (fight/FightOutput.h).
double SearchPlan(Game& g, const Plan& given, Plan& best);

// What one search simulated: for every node the planner's row it started from and the steps it
// played from there (the steps before, moves only, were kept from the node above). The benchmark
// plays them again to measure the search against the floor of its simulations.
struct SearchTrace {
  struct Simulation {
    std::size_t plannerRow = 0;                // into plannerRows
    std::size_t firstStep = 0, stepCount = 0;  // into steps
  };
  std::vector<Simulation> simulations;
  std::vector<Fighter> plannerRows;  // each different row once, as far as the last few tell
  std::vector<PlanStep> steps;
  void note(const Fighter& planner, const PlanStep* first, std::size_t count);
};
// SearchPlan, noting every simulation into `trace` when it is given.
double SearchPlan(Game& g, const Plan& given, Plan& best, SearchTrace* trace);

// Performs steps 1..StepCount of the plan for CurrentFighter.
void PerformPlan(Game& g, const Plan& plan, bool show);
// One step for CurrentFighter; show is handed to the mechanics unchanged.
void PerformStep(Game& g, Long kind, Long arg1, Long arg2, bool show);

// The cell a move step (OffLineStep or StraightMove) leads fighter f to.
Cell MoveStepTarget(const Fighter& f, Long kind, Long arg1, Long arg2);

// Action points a candidate step would cost CurrentFighter now; 1000 when it is impossible. For
// blows it selects the blow type (and the punch speed) of the planner as a side effect.
Long CandidateCost(Game& g, Long kind, Long arg1, Long arg2);
// The planner's skill falls short of its selected blow (BlowType, and BlowSpeed of a punch): the
// blow is never a candidate.
bool LacksSkillFor(const Fighter& p);

// Score of the position for CurrentFighter; higher is better for it.
double EvaluatePosition(const Game& g);

}  // namespace tv
