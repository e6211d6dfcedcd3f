#include "fight/BlowCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/Strike.h"

namespace tv {

namespace {

std::int64_t circularDistance(Long x, Long d) {
  const std::int64_t around = std::abs(wide(std::min(x, d)) + 6 - std::max(x, d));
  return std::min(around, std::abs(wide(x) - d));
}

BlowRefusal firstFailure(const Game& g, Long attacker, Long target, const BlowCheck& check,
                         bool show) {
  const Fighter& att = g.F(attacker);
  const Fighter& tgt = g.F(target);
  const BlowKind b = KindOfBlow(g, att);
  if (att.SandInEyes()) return BlowRefusal::SandInEyes;
  if (IsDown(tgt)) return BlowRefusal::TargetDown;
  if (check.facing < 0) return b.surface ? BlowRefusal::OutOfThrow : BlowRefusal::OutOfReach;
  if (b.stone && att.StoneUsed()) return BlowRefusal::NoStone;
  if (b.surface && g.Surface == Surface::Gym) return BlowRefusal::PanelAction;
  if (show && b.knife && att.Age == 1 && !IsUnrestrained(g, attacker) && tgt.Age == 0)
    return BlowRefusal::KnifeOnChild;
  if (b.palm && att.Kick < 0.2) return BlowRefusal::PalmTooWeak;
  if (att.ActionPoints < check.price()) return BlowRefusal::PointsShort;
  return BlowRefusal::None;
}

}  // namespace

Long BlowFacing(const Game& g, Long attacker, Long target) {
  const Fighter& att = g.F(attacker);
  const Fighter& tgt = g.F(target);
  double v = DirectionTo(cellOffset(tgt.X, att.X), cellOffset(tgt.Y, att.Y));
  if (v >= 6) v = KindOfBlow(g, att).stone ? v - 6 : -1;
  if (v < 0) return -1;
  const double whole = std::floor(v);
  if (v - whole != 0.5) return wrapDirection(static_cast<Long>(std::floor(v + 0.5)));
  // Straight up or down the screen lies exactly between two facings: take the one nearer the
  // current facing, the second one when both are equally near.
  const Long p = static_cast<Long>(whole);
  const Long q = wrapDirection(wide(p) + 1);
  const Long d = att.Direction;
  return circularDistance(p, d) < circularDistance(q, d) ? p : q;
}

BlowCheck CheckBlow(const Game& g, Long attacker, Long target, bool show) {
  const Fighter& att = g.F(attacker);
  BlowCheck check;
  check.facing = BlowFacing(g, attacker, target);
  check.cost = BlowCost(g, attacker);
  check.turning =
      check.facing < 0 ? 0 : TurningPrice(att.Direction, check.facing, movementClass(att));
  check.points = att.ActionPoints;
  check.refusal = firstFailure(g, attacker, target, check, show);
  return check;
}

const char* RefusalWords(BlowRefusal refusal) {
  switch (refusal) {
    case BlowRefusal::SandInEyes:
      return " убирает песок из глаз...";
    case BlowRefusal::TargetDown:
      return " не хочет бить лежачего";
    case BlowRefusal::OutOfThrow:
      return " не может уверенно докинуть";
    case BlowRefusal::OutOfReach:
      return " не может так далеко ударить";
    case BlowRefusal::NoStone:
      return " не видит камней под рукой";
    case BlowRefusal::KnifeOnChild:
      return " не решается применить нож";
    case BlowRefusal::PalmTooWeak:
      return " не может так хорошо ударить";
    case BlowRefusal::PointsShort:
      return " не может так быстро ударить";
    case BlowRefusal::PanelAction:
    case BlowRefusal::None:
      return "";
  }
  return "";
}

}  // namespace tv
