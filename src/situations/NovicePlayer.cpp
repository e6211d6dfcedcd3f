#include "situations/NovicePlayer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>

#include "control/Plan.h"
#include "control/TurnScreen.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "fight/BlowCheck.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "fight/ResolveBlow.h"

namespace tv {

namespace {

constexpr Long OrdinarySpeed = 2;
constexpr int TrialBlows = 100;
constexpr Long LongestLine = 7;
constexpr Long FreeTurnClass = 3;
constexpr int Unreached = std::numeric_limits<int>::max();
// The blows a novice picks from; the fourth action of a surface is never one of them.
constexpr std::array<Long, 4> NoviceBlows{Punch, Palm, Push, KickBlow};

// Cells between two cells: every neighbour is one cell away, whatever stands between.
Long hexDistance(Long x0, Long y0, Long x1, Long y1) {
  const std::int64_t dx = std::abs(wide(cellOffset(x1, x0)));
  const std::int64_t dy = std::abs(wide(cellOffset(y1, y0)));
  return static_cast<Long>(dy + std::max<std::int64_t>(0, (dx - dy) / 2));
}

bool adjacent(const Fighter& a, const Fighter& b) {
  const double v = DirectionTo(cellOffset(b.X, a.X), cellOffset(b.Y, a.Y));
  return v >= 0 && v < 6;
}

bool allowedByRules(const Game& g, Long blowType) {
  switch (blowType) {
    case Palm:
      return g.Rules[Rule::Palm];
    case Push:
      return g.Rules[Rule::Push];
    case KickBlow:
      return g.Rules[Rule::Kick];
    default:
      return true;
  }
}

// What a click of the player leaves behind: the grid, the lamps and the panel brought up to date.
void afterAction(Game& g) {
  RebuildOccupancy(g);
  g.turnScreen().SetShapeOD();
  g.turnScreen().UpdatePicture1();
}

// Steps from every cell to the nearest free neighbour of the target, walking round whatever
// stands in the way; lying fighters can be stepped over.
class WayToTarget {
 public:
  WayToTarget(const Game& g, Long walker, Long target) {
    m_steps.fill(Unreached);
    const Fighter& w = g.F(walker);
    const Fighter& t = g.F(target);
    const auto passable = [&](const Cell& c) {
      return OccupancyGrid::contains(c.X, c.Y) &&
             (g.Occupancy.at(c.X, c.Y) != CellUse::Blocked || (c.X == w.X && c.Y == w.Y));
    };
    std::deque<Cell> queue;
    for (Long d = 0; d < 6; ++d) {
      const Cell c = StepCell(t.X, t.Y, d, 1);
      if (!passable(c)) continue;
      m_steps[index(c)] = 0;
      queue.push_back(c);
    }
    while (!queue.empty()) {
      const Cell c = queue.front();
      queue.pop_front();
      const int next = m_steps[index(c)] + 1;
      for (Long d = 0; d < 6; ++d) {
        const Cell n = StepCell(c.X, c.Y, d, 1);
        if (!passable(n) || m_steps[index(n)] <= next) continue;
        m_steps[index(n)] = next;
        queue.push_back(n);
      }
    }
  }

  int at(const Cell& c) const {
    return OccupancyGrid::contains(c.X, c.Y) ? m_steps[index(c)] : Unreached;
  }

 private:
  static std::size_t index(const Cell& c) {
    return static_cast<std::size_t>((c.Y - MinCellY) * CellColumns + (c.X - MinCellX));
  }
  std::array<int, CellColumns * CellRows> m_steps{};
};

// One move that brings fighter n closer to the target, the cheapest among those that bring it
// closest; false when no affordable move does.
bool stepCloser(Game& g, Long n, Long target) {
  const Fighter& f = g.F(n);
  const Fighter& t = g.F(target);
  const WayToTarget way(g, n, target);
  const bool reachable = way.at({f.X, f.Y}) != Unreached;
  // With every way blocked the novice still closes in as the crow flies.
  const auto remaining = [&](const Cell& c) -> int {
    return reachable ? way.at(c) : hexDistance(c.X, c.Y, t.X, t.Y);
  };

  int bestRemaining = remaining({f.X, f.Y});
  Long bestPrice = 0;
  Cell best{f.X, f.Y};
  const auto consider = [&](const Cell& to) {
    if (!OccupancyGrid::contains(to.X, to.Y) || IsEscapeCell(g, to.X, to.Y)) return;
    Long arrival = 0;
    const Long price = MoveCost(g, n, to.X, to.Y, arrival);
    if (price >= UnreachableMove || price > f.ActionPoints) return;
    const int left = remaining(to);
    if (left < bestRemaining ||
        (left == bestRemaining && !(best == Cell{f.X, f.Y}) && price < bestPrice)) {
      bestRemaining = left;
      bestPrice = price;
      best = to;
    }
  };
  for (Long d = 0; d < 6; ++d) {
    for (Long s = 1; s <= LongestLine; ++s) consider(StepCell(f.X, f.Y, d, s));
  }
  for (const auto& [dx, dy] : OffLineOffsets) consider(OffsetCell(f.X, f.Y, dx, dy));
  if (best == Cell{f.X, f.Y}) return false;

  g.Busy = true;
  MoveFighter(g, n, best.X, best.Y, true);
  g.view().ZOrders();
  g.Busy = false;
  afterAction(g);
  return true;
}

// Turns fighter n towards the neighbouring target a sixth at a time, the shorter way, while it
// can pay; true when it faces the target.
bool faceTarget(Game& g, Long n, Long target) {
  Fighter& f = g.F(n);
  const Long facing = BlowFacing(g, n, target);
  if (facing < 0) return false;
  const bool paid = movementClass(f) < FreeTurnClass;
  // Three sixths reach any facing; one more brings a facing read from a file into 0..5.
  for (int sixths = 0; f.Direction != facing && sixths < 4; ++sixths) {
    if (paid && f.ActionPoints < 1) return false;
    const Long around = wrapDirection(wide(facing) - f.Direction);
    TurnFighter(g, n, around <= 3 ? 1 : -1, true);
    afterAction(g);
  }
  return f.Direction == facing;
}

// Selects the blow of most expected damage that fighter n can make at the target now; false,
// with the selection left as it was, when it can make none.
bool chooseBlow(Game& g, Long n, Long target) {
  Fighter& f = g.F(n);
  const Long keptType = f.BlowType, keptSpeed = f.BlowSpeed;
  Long bestType = -1;
  double bestDamage = 0;
  for (const Long type : NoviceBlows) {
    if (!allowedByRules(g, type)) continue;
    f.BlowType = type;
    f.BlowSpeed = OrdinarySpeed;
    if (CheckBlow(g, n, target, true).refusal != BlowRefusal::None) continue;
    const double expected = ExpectedDamage(g, n, target);
    if (bestType < 0 || expected > bestDamage) {
      bestType = type;
      bestDamage = expected;
    }
  }
  f.BlowType = bestType < 0 ? keptType : bestType;
  f.BlowSpeed = bestType < 0 ? keptSpeed : OrdinarySpeed;
  return bestType >= 0;
}

}  // namespace

Long NoviceTarget(const Game& g, Long n) {
  const Fighter& me = g.F(n);
  Long best = 0, bestDistance = 0;
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  for (Long i = 1; i <= count; ++i) {
    const Fighter& e = g.F(i);
    if (i == n || i == g.HiddenFighter || !isTrue(e.OnField) || e.Status == Status::Lying ||
        IsDown(e) || isTrue(e.TeamA) == isTrue(me.TeamA))
      continue;
    const Long distance = hexDistance(me.X, me.Y, e.X, e.Y);
    if (best == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

double ExpectedDamage(Game& g, Long attacker, Long target) {
  const Fighter keptAttacker = g.F(attacker);
  const Fighter keptTarget = g.F(target);
  SilentSimulation trying(g);
  double taken = 0;
  for (int i = 0; i < TrialBlows; ++i) {
    Fighter& t = g.F(target);
    t.PunchSeen = t.PalmSeen = t.PushKickSeen = True;
    ResolveBlow(g, attacker, target, false);
    taken += keptTarget.Hits - g.F(target).Hits;
    g.F(attacker) = keptAttacker;
    g.F(target) = keptTarget;
  }
  return taken / TrialBlows;
}

void PlayNoviceTurn(Game& g) {
  const Long n = g.CurrentFighter;
  if (n < 1 || n > MaxFighters) return;
  Fighter& f = g.F(n);
  // Every round of this loop spends points or ends the turn.
  while (g.FightActive && g.FightResult == FightResult::None && f.ActionPoints >= 1) {
    const Long target = NoviceTarget(g, n);
    if (target == 0) return;
    if (!adjacent(f, g.F(target))) {
      if (!stepCloser(g, n, target)) return;
      continue;
    }
    if (!faceTarget(g, n, target) || !chooseBlow(g, n, target)) return;
    const Long before = f.ActionPoints;
    g.turnScreen().UpdatePicture1();
    g.Busy = true;
    PerformBlow(g, n, target, true);
    g.Busy = false;
    afterAction(g);
    if (f.ActionPoints >= before) return;
  }
}

}  // namespace tv
