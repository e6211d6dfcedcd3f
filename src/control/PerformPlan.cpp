/*
 * Plays plan steps for CurrentFighter through the turn, move and blow mechanics, for a simulation
 * as well as for the screen. PerformPlan hands its steps over in order, and each starts from the
 * row the one before it left. With show off, the code here leaves the turn screen and the view
 * alone.
 */
#include <algorithm>

#include "control/PlanSearch.h"
#include "control/TurnScreen.h"
#include "core/Geometry.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"

namespace tv {

Cell MoveStepTarget(const Fighter& f, Long kind, Long arg1, Long arg2) {
  return kind == OffLineStep ? OffsetCell(f.X, f.Y, arg1, arg2) : StepCell(f.X, f.Y, arg1, arg2);
}

void PerformStep(Game& g, Long kind, Long arg1, Long arg2, bool show) {
  const Long n = g.CurrentFighter;
  Fighter& f = g.F(n);
  switch (kind) {
    case TurnInPlace:
      TurnFighter(g, n, arg1, show);
      break;
    case OffLineStep:
    case StraightMove: {
      const Cell to = MoveStepTarget(f, kind, arg1, arg2);
      MoveFighter(g, n, to.X, to.Y, show);
      break;
    }
    case PunchStep:
    case PalmStep:
    case PushStep:
    case SurfaceStep:
    case KickStep:
      if (kind == PunchStep) f.BlowSpeed = arg2;
      // PerformBlow is not passed a blow type, so it is selected on the fighter first: KickStep
      // gives 8 - 4 = 4. Only a punch sets the speed.
      f.BlowType = kind - PunchStep;
      if (show) g.turnScreen().UpdatePicture1();
      // A target beyond the table can only come from a hand-made plan; it is no one.
      if (arg1 > 0 && arg1 <= MaxFighters) PerformBlow(g, n, arg1, show);
      break;
    default:
      break;
  }
  if (show) {
    g.turnScreen().SetShapeOD();
    g.turnScreen().UpdatePicture1();
    g.view().DoEvents();
  }
}

void PerformPlan(Game& g, const Plan& plan, bool show) {
  // step() does not check its index, so a count of 20 plays 16 steps and a negative one none.
  const Long steps = std::clamp<Long>(plan.StepCount, 0, Plan::Capacity);
  for (int k = 1; k <= steps; ++k) {
    const PlanStep s = plan.step(k);
    PerformStep(g, s.Kind, s.Arg1, s.Arg2, show);
  }
}

}  // namespace tv
