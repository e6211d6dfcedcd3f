#include <algorithm>

#include "control/ComputerOpponent.h"
#include "core/Geometry.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"

namespace tv {

void PerformStep(Game& g, Long kind, Long arg1, Long arg2, bool show) {
  const Long n = g.CurrentFighter;
  Fighter& f = g.F(n);
  switch (kind) {
    case TurnInPlace:
      TurnFighter(g, n, arg1, show);
      break;
    case OffLineStep:
      MoveFighter(g, n, addClamped(f.X, arg1), addClamped(f.Y, arg2), show);
      break;
    case StraightMove: {
      const CellOffset d = DirectionOffset(arg1);
      MoveFighter(g, n, clampToLong(f.X + static_cast<double>(arg2) * d.dx),
                  clampToLong(f.Y + static_cast<double>(arg2) * d.dy), show);
      break;
    }
    case PunchStep:
    case PalmStep:
    case PushStep:
    case SurfaceStep:
    case KickStep:
      if (kind == PunchStep) f.BlowSpeed = arg2;
      f.BlowType = kind - PunchStep;
      if (show) g.view().UpdatePicture1();
      // A target beyond the table can only come from a hand-made plan; it is no one.
      if (arg1 > 0 && arg1 <= MaxFighters) PerformBlow(g, n, arg1, show);
      break;
    default:
      break;
  }
  if (show) {
    g.view().SetShapeOD();
    g.view().UpdatePicture1();
    g.view().DoEvents();
  }
}

void PerformPlan(Game& g, const Plan& plan, bool show) {
  const Long steps = std::clamp<Long>(plan.StepCount, 0, Plan::Capacity);
  for (int k = 1; k <= steps; ++k) {
    const PlanStep s = plan.step(k);
    PerformStep(g, s.Kind, s.Arg1, s.Arg2, show);
  }
}

}  // namespace tv
