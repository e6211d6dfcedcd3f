#include "fight/BlowCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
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

// A facing toward a direction value v as the rules take it: 0..5, -1 out of reach, or, for v
// straight up or down the screen (exactly between two facings), Between + the lower of the two.
constexpr Long Between = 8;
Long facingCode(double v, bool stone) {
  if (v >= 6) v = stone ? v - 6 : -1;
  if (v < 0) return -1;
  const double whole = std::floor(v);
  if (v - whole != 0.5) return wrapDirection(static_cast<Long>(std::floor(v + 0.5)));
  return Between + static_cast<Long>(whole);
}

// Every blow, and so thousands in a computer's search, asks for its facing; the codes of the
// offsets near enough to matter are worked out once, by facingCode itself, so they are its bits.
constexpr Long TableReachX = 8;
constexpr Long TableReachY = 5;
struct FacingTable {
  static constexpr Long Columns = 2 * TableReachX + 1;
  static bool holds(Long dx, Long dy) {
    return dx >= -TableReachX && dx <= TableReachX && dy >= -TableReachY && dy <= TableReachY;
  }
  static std::size_t index(Long dx, Long dy, bool stone) {
    return static_cast<std::size_t>(2 * ((dy + TableReachY) * Columns + dx + TableReachX) +
                                    (stone ? 1 : 0));
  }
  FacingTable() {
    for (Long dy = -TableReachY; dy <= TableReachY; ++dy) {
      for (Long dx = -TableReachX; dx <= TableReachX; ++dx) {
        for (const bool stone : {false, true}) {
          codes[index(dx, dy, stone)] =
              static_cast<std::int8_t>(facingCode(DirectionTo(dx, dy), stone));
        }
      }
    }
  }
  std::array<std::int8_t, 2 * Columns*(2 * TableReachY + 1)> codes{};
};

Long facingCodeOf(Long dx, Long dy, bool stone) {
  static const FacingTable table;
  if (FacingTable::holds(dx, dy)) return table.codes[FacingTable::index(dx, dy, stone)];
  return facingCode(DirectionTo(dx, dy), stone);
}

}  // namespace

Long BlowFacing(const Game& g, Long attacker, Long target) {
  const Fighter& att = g.F(attacker);
  const Fighter& tgt = g.F(target);
  const Long code =
      facingCodeOf(cellOffset(tgt.X, att.X), cellOffset(tgt.Y, att.Y), KindOfBlow(g, att).stone);
  if (code < Between) return code;
  // Straight up or down the screen lies exactly between two facings: take the one nearer the
  // current facing, the second one when both are equally near.
  const Long p = code - Between;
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
