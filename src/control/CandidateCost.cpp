/*
 * Prices a single step of the current fighter. A move is priced by its target cell; a blow is
 * first checked against its target and the fighter's skill, then priced. Refusals return
 * ImpossibleMove, so the answer is a price in either case.
 */
#include "control/PlanSearch.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"

namespace tv {

namespace {

constexpr Long Impossible = ImpossibleMove;

}  // namespace

// Judges the blow already selected in BlowType and BlowSpeed, so set both first. A punch with Kick
// 0.25 is refused at speeds 0 and 4 but allowed at 3.
bool LacksSkillFor(const Fighter& p) {
  if (p.BlowType == Palm) return p.Kick < 0.2;
  if (p.BlowType == Punch) {
    return (p.BlowSpeed == 0 && p.Kick < 0.3) || (p.BlowSpeed == 3 && p.Kick < 0.2) ||
           (p.BlowSpeed == 4 && p.Kick < 0.4);
  }
  return false;
}

Long CandidateCost(Game& g, Long kind, Long arg1, Long arg2) {
  const Long n = g.CurrentFighter;
  Fighter& p = g.F(n);
  Long arrival = 0;
  switch (kind) {
    case OffLineStep:
    case StraightMove: {
      const Cell to = MoveStepTarget(p, kind, arg1, arg2);
      return MoveCost(g, n, to.X, to.Y, arrival);
    }
    case PunchStep:
    case PalmStep:
    case PushStep:
    case SurfaceStep:
    case KickStep:
      break;
    default:
      return Impossible;
  }

  // Step kinds run in the order of the blow types, so the difference is the type. The selection
  // stays on the fighter afterwards, even after a refusal.
  p.BlowType = kind - PunchStep;
  if (kind == PunchStep) p.BlowSpeed = arg2;
  // The row number must be checked before it is used to fetch the target.
  if (arg1 > g.FighterCount || arg1 <= 0 || arg1 > MaxFighters) return Impossible;
  const Fighter& t = g.F(arg1);
  if (isTrue(t.TeamA) == isTrue(p.TeamA)) return Impossible;
  if (IsDown(t)) return Impossible;
  if (!isTrue(t.OnField)) return Impossible;
  if (LacksSkillFor(p)) return Impossible;
  const double m = DirectionTo(cellOffset(t.X, p.X), cellOffset(t.Y, p.Y));
  if (p.BlowType == SurfaceAction && g.Surface == Surface::Slabs) {
    // A stone flies as far as DirectionTo reaches at all.
    if (p.StoneUsed() || m < 0) return Impossible;
  } else if (!(m >= 0 && m < 6)) {
    return Impossible;
  }
  return BlowCost(g, n);
}

}  // namespace tv
