#include "battle/FieldAids.h"

#include <cmath>

#include "fight/Movement.h"

namespace tv {

namespace {

// How far towards the facing cell the notch reaches, and half its base.
constexpr double NotchReach = 0.95;
constexpr double NotchHalfBase = 4.5;

bool onField(Long X, Long Y) {
  return OccupancyGrid::contains(X, Y) && (wide(X) + Y) % 2 == 0;
}

// The player's own turn in move mode, with the shading wanted.
bool reachShown(const Game& g) {
  if (!g.FightActive || g.Screen.ActionMode != ActionMode::Move || !g.preferences.ShowReach)
    return false;
  const Long n = g.CurrentFighter;
  if (n < 1 || n > g.FighterCount || n > MaxFighters) return false;
  const Fighter& f = g.F(n);
  return isTrue(f.Human) && isTrue(f.OnField);
}

}  // namespace

FighterMarker MarkerOf(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  FighterMarker m;
  m.stance = IsDown(f)                      ? Stance::Down
             : f.Status != Status::Fighting ? Stance::Lying
                                            : Stance::Standing;
  m.ring = m.stance == Stance::Down ? DownColour
           : isTrue(f.TeamA)        ? OtherSideColour
                                    : PlayersSideColour;
  m.filled = isTrue(f.Human);
  m.current = g.FightActive && n == g.CurrentFighter;
  m.facing = m.stance == Stance::Standing && f.Direction >= 0 && f.Direction < Direction::Count
                 ? f.Direction
                 : -1;
  return m;
}

std::array<GroundPoint, 3> FacingNotch(Long facing) {
  const CellOffset step = DirectionOffset(facing);
  // The step on the screen: 15 pixels a column, 10 a row, rows growing upwards.
  const double vx = 15.0 * step.dx, vy = -10.0 * step.dy;
  const double length = std::hypot(vx, vy);
  if (length == 0) return {};
  // Where the step's line leaves the ring.
  const double t = 1 / std::hypot(vx / RingRadiusX, vy / RingRadiusY);
  const GroundPoint base{vx * t, vy * t};
  const double px = -vy / length * NotchHalfBase, py = vx / length * NotchHalfBase;
  return {
      {{vx * NotchReach, vy * NotchReach}, {base.x + px, base.y + py}, {base.x - px, base.y - py}}};
}

GroundView DescribeGround(const Game& g) {
  GroundView ground;
  const bool grid = g.preferences.ShowGrid;
  const bool reach = reachShown(g);
  const Long n = g.CurrentFighter;
  for (Long Y = MaxCellY; Y >= MinCellY; --Y) {
    for (Long X = MinCellX; X <= MaxCellX; ++X) {
      if (!onField(X, Y)) continue;
      if (grid && !IsScenery(g, X, Y)) ground.grid.push_back({X, Y});
      if (!reach) continue;
      const Fighter& f = g.F(n);
      if (X == f.X && Y == f.Y) continue;
      Long arrival = 0;
      // The same price the move mark shows and the move charges.
      if (MoveCost(g, n, X, Y, arrival) <= f.ActionPoints) ground.reachable.push_back({X, Y});
    }
  }
  const PointerMarks& marks = g.Screen.Marks;
  ground.outlined = marks.cellOutlined && onField(marks.cellX, marks.cellY);
  if (ground.outlined) ground.pointed = {marks.cellX, marks.cellY};
  return ground;
}

}  // namespace tv
