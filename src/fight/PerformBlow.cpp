/*
 * Carries out one attack from the check to its consequences. PerformBlow asks CheckBlow for the
 * facing and the prices, turns the attacker, takes the points and lets ResolveBlow decide the hit,
 * then brings both fighters' current characteristics up to date before the recoil and a possible
 * KnockDown. With show off the waits and pictures are skipped, but the fighter rows still change,
 * which is what a simulated blow needs.
 */
#include "fight/PerformBlow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/Cp1251.h"
#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/BlowCheck.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/ResolveBlow.h"
#include "fight/Strike.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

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

// The swing follows a quarter of a sine wave, one frame for a point of cost, and peaks in the last
// frame. With an amplitude of 0.25 and a cost of 4 it ends at 1.5 * 0.25 * 4 / 8 = 0.1875.
void lunge(Game& g, Long attacker, Long cost) {
  const Fighter& att = g.F(attacker);
  const double A = swingAmplitude(att);
  for (Long i = 1; i <= cost; ++i) {
    g.view().Wait(paceWait(500.0, att));
    g.view().UpdateCritterEx(attacker, att.Direction,
                             1.5 * A * cost * std::sin(std::numbers::pi * i / (2.0 * cost)) / 8);
  }
}

// The attacker swings back along the same curve, from the lunge's peak to 0, while a pushed target
// moves out along the attacker's facing. The target then returns in two frames for a point of
// knockBack.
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

// The story may give a fighter more stones in a pocket.
void reachIntoPocket(Game& g, Long attacker, bool show) {
  Fighter& att = g.F(attacker);
  const std::string_view owner = StoryOf(g.Episode).pocketStonesOwner;
  if (!liveAction(g, show) || g.Surface != Surface::Slabs || owner.empty()) return;
  // The pocket is reached into only when the stone is used up. ResolveBlow sets StoneUsed on a
  // throw, so this call has to come after it.
  if (Cp1251ToUtf8(att.trimmedName()) != owner || !att.StoneUsed() || g.SpareStones <= 0) return;
  att.StoneUsed() = False;
  const char* phrase = g.SpareStones == 1   ? " взял последний камень"
                       : g.SpareStones == 2 ? " нашёл ещё камень в кармане"
                                            : " взял камень из кармана";
  say(g, show, [&] { return DisplayName(g, attacker) + phrase; });
  --g.SpareStones;
}

}  // namespace

void PerformBlow(Game& g, Long attacker, Long target, bool show) {
  Fighter& att = g.F(attacker);
  const BlowCheck check = CheckBlow(g, attacker, target, show);
  if (check.refusal != BlowRefusal::None) {
    const char* words = RefusalWords(check.refusal);
    if (*words) say(g, show, [&] { return DisplayName(g, attacker) + words; });
    if (show) OfferTip(g, TipKind::RefusedBlow);
    return;
  }

  const Long facing = check.facing;
  const Long cost = check.cost;
  const Long turning = check.turning;

  att.Status = Status::Fighting;
  // The pace of the turn is only waited for when shown; a search's blows skip its division.
  Long turnWait = 0;
  if (show) {
    const Long steps = TurnStepCount(att.Direction, facing);
    // The whole turn lasts about 1000 * turning / speed milliseconds, split over its sixths:
    // turning 2 in 2 steps at speed 10 waits 100 ms a step. The max keeps a turn of 0 steps from
    // dividing by zero.
    turnWait = movementClass(att) >= 3
                   ? 10
                   : clampToLong(std::floor(1000.0 * turning /
                                            (std::max<Long>(steps, 1) * speedDivisor(att))));
  }
  TurnTowards(g, attacker, facing, turnWait, show);
  if (show) lunge(g, attacker, cost);
  att.ActionPoints = addClamped(att.ActionPoints, -(cost + turning));

  // The debt is read before ResolveBlow so that its growth gives the knock-back. The later
  // subtraction is done in double, where two extreme Longs cannot overflow.
  const Long debtBefore = g.F(target).PointDebt;
  const bool surfaceAction = att.BlowType == SurfaceAction;
  const bool targetCurrent = ResolveBlow(g, attacker, target, show);
  const Long knockBack = clampToLong(static_cast<double>(g.F(target).PointDebt) - debtBefore);

  RecomputeCurrent(g, attacker);
  // ResolveBlow returns true when its damage step has already brought the target up to date, which
  // spares a second recomputation here.
  if (!targetCurrent) RecomputeCurrent(g, target);
  if (show) recoil(g, attacker, target, cost, knockBack);
  if (IsDown(g.F(target))) KnockDown(g, attacker, target, surfaceAction, show);
  reachIntoPocket(g, attacker, show);
}

}  // namespace tv
