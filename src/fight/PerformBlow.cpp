#include "fight/PerformBlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/Cp1251.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/ResolveBlow.h"
#include "fight/Strike.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

constexpr Long StoneEpisode = 2;
constexpr const char* FriendName = "Друг";
constexpr Long MaxShownKnockBack = 50;

// How far a fighter's body swings in a lunge, by class.
double swingAmplitude(const Fighter& f) {
  switch (FighterClass(f)) {
    case 1:
      return 0.18;
    case 2:
      return 0.23;
    default:
      return 0.25;
  }
}

std::int64_t circularDistance(Long x, Long d) {
  const std::int64_t around = std::abs(wide(std::min(x, d)) + 6 - std::max(x, d));
  return std::min(around, std::abs(wide(x) - d));
}

const char* refusal(const Game& g, Long attacker, Long target, Long facing, Long price, bool show) {
  const Fighter& att = g.F(attacker);
  const Fighter& tgt = g.F(target);
  const BlowKind b = KindOfBlow(g, att);
  if (att.SandInEyes()) return " убирает песок из глаз...";
  if (IsDown(tgt)) return " не хочет бить лежачего";
  if (facing < 0) return b.surface ? " не может уверенно докинуть" : " не может так далеко ударить";
  if (b.stone && att.StoneUsed()) return " не видит камней под рукой";
  // Putting out the light is the action panel's business.
  if (b.surface && g.Surface == 3) return "";
  if (show && b.knife && att.Age == 1 && !IsUnrestrained(g, attacker) && tgt.Age == 0)
    return " не решается применить нож";
  if (b.palm && att.Kick < 0.2) return " не может так хорошо ударить";
  if (att.ActionPoints < price) return " не может так быстро ударить";
  return nullptr;
}

void lunge(Game& g, Long attacker, Long cost) {
  const Fighter& att = g.F(attacker);
  const double A = swingAmplitude(att);
  for (Long i = 1; i <= cost; ++i) {
    g.view().Wait(paceWait(500.0, att));
    g.view().UpdateCritterEx(attacker, att.Direction,
                             1.5 * A * cost * std::sin(std::numbers::pi * i / (2.0 * cost)) / 8);
  }
}

void recoil(Game& g, Long attacker, Long target, Long cost, Long knockBack) {
  const Fighter& att = g.F(attacker);
  const Fighter& tgt = g.F(target);
  if (IsDown(tgt)) knockBack = 0;
  // Only absurd data pushes a fighter back more than a turn's worth of points; the picture
  // stops there rather than waiting for hours.
  knockBack = std::min<Long>(knockBack, MaxShownKnockBack);
  const double A = swingAmplitude(att);
  const double targetA = swingAmplitude(tgt);
  FightView& view = g.view();
  for (Long i = 1; i <= cost; ++i) {
    view.Wait(paceWait(500.0, att));
    view.UpdateCritterEx(
        attacker, att.Direction,
        1.5 * A * cost * std::sin(std::numbers::pi * (1 - static_cast<double>(i) / cost) / 2) / 8);
    if (knockBack > 0) {
      view.UpdateCritterEx(
          target, att.Direction,
          knockBack * std::sin(std::numbers::pi * i / (2.0 * cost)) * targetA * 1.5 / 8);
    }
  }
  if (knockBack > 0) {
    const Long frames = 2 * knockBack;
    for (Long i = 1; i <= frames; ++i) {
      view.Wait(paceWait(250.0, tgt));
      view.UpdateCritterEx(
          target, att.Direction,
          knockBack * std::sin(std::numbers::pi * (1 - static_cast<double>(i) / frames) / 2) *
              targetA * 1.5 / 8);
    }
  }
  view.DoEvents();
}

// The friend of the episode "3. Суд поединком" keeps two more stones in a pocket.
void reachIntoPocket(Game& g, Long attacker, bool show) {
  Fighter& att = g.F(attacker);
  if (!liveAction(g, show) || g.Surface != 2 || g.Episode != StoneEpisode) return;
  if (Cp1251ToUtf8(att.trimmedName()) != FriendName || !att.StoneUsed() || g.SpareStones <= 0)
    return;
  att.StoneUsed() = False;
  const char* phrase = g.SpareStones == 1   ? " взял последний камень"
                       : g.SpareStones == 2 ? " нашёл ещё камень в кармане"
                                            : " взял камень из кармана";
  say(g, show, [&] { return DisplayName(g, attacker) + phrase; });
  --g.SpareStones;
}

}  // namespace

const char* BlowRefusal(const Game& g, Long attacker, Long target, bool show) {
  const Long facing = BlowFacing(g, attacker, target);
  const Fighter& att = g.F(attacker);
  const Long turning = facing < 0 ? 0 : TurningPrice(att.Direction, facing, movementClass(att));
  return refusal(g, attacker, target, facing, BlowCost(g, attacker) + turning, show);
}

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

void PerformBlow(Game& g, Long attacker, Long target, bool show) {
  Fighter& att = g.F(attacker);
  const Long facing = BlowFacing(g, attacker, target);
  const Long cost = BlowCost(g, attacker);
  const Long klass = movementClass(att);
  const Long turning = facing < 0 ? 0 : TurningPrice(att.Direction, facing, klass);
  if (const char* reason = refusal(g, attacker, target, facing, cost + turning, show)) {
    if (*reason) say(g, show, [&] { return DisplayName(g, attacker) + reason; });
    return;
  }

  att.Status = 0;
  const Long steps = TurnStepCount(att.Direction, facing);
  const Long turnWait =
      klass >= 3 ? 10
                 : clampToLong(std::floor(1000.0 * turning /
                                          (std::max<Long>(steps, 1) * speedDivisor(att))));
  TurnTowards(g, attacker, facing, turnWait, show);
  if (show) lunge(g, attacker, cost);
  att.ActionPoints = addClamped(att.ActionPoints, -(cost + turning));

  const Long debtBefore = g.F(target).PointDebt;
  const bool surfaceAction = att.BlowType == SurfaceAction;
  ResolveBlow(g, attacker, target, show);
  const Long knockBack = clampToLong(static_cast<double>(g.F(target).PointDebt) - debtBefore);

  RecomputeCurrent(g, attacker);
  RecomputeCurrent(g, target);
  if (show) recoil(g, attacker, target, cost, knockBack);
  if (IsDown(g.F(target))) KnockDown(g, attacker, target, surfaceAction, show);
  reachIntoPocket(g, attacker, show);
}

}  // namespace tv
