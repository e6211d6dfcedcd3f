#include "core/Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/EpisodeStory.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// A fighter read from a file may stand at any Long, whose pixel lies beyond the range of a Long;
// it is held at the edge of the pixel range rather than converted with undefined behaviour.
Long toPixel(double v) {
  const double rounded = RoundHalfEven(v);
  if (!(rounded > -PixelLimit)) return -PixelLimit;
  if (rounded >= PixelLimit) return PixelLimit;
  return static_cast<Long>(rounded);
}

// Beyond these offsets a target is out of reach whatever the angle: (2 x 9)^2 and (3 x 6)^2 both
// exceed 256.
constexpr Long DirectionReachX = 8;
constexpr Long DirectionReachY = 5;
constexpr Long DirectionColumns = 2 * DirectionReachX + 1;

std::size_t directionIndex(Long dx, Long dy) {
  return static_cast<std::size_t>((dy + DirectionReachY) * DirectionColumns + dx + DirectionReachX);
}

double directionByAngle(Long dx, Long dy) {
  const double a = 2.0 * dx;
  const double b = 3.0 * dy;
  if (a * a + b * b > 256.0) return -1.0;

  double v;
  if (dy == 0) {
    v = dx >= 0 ? 0.0 : 3.0;
  } else if (dx == 0) {
    v = dy > 0 ? 1.5 : 4.5;
  } else {
    v = std::atan(b / a) * 6.0 / (2.0 * std::numbers::pi);
    if (dx < 0) v += 3.0;
    if (v >= 6.0) v -= 6.0;
    if (v < 0.0) v += 6.0;
  }
  const bool neighbour = dx != 0 && std::abs(dx) + std::abs(dy) <= 2;
  if (!neighbour) v += 6.0;
  return v;
}

// Every blow, and every candidate blow of the computer's search, asks for a direction; the
// answers within reach are worked out once, by the same arithmetic, so they are the same bits.
struct DirectionTable {
  DirectionTable() {
    for (Long dy = -DirectionReachY; dy <= DirectionReachY; ++dy) {
      for (Long dx = -DirectionReachX; dx <= DirectionReachX; ++dx) {
        values[directionIndex(dx, dy)] = directionByAngle(dx, dy);
      }
    }
  }
  std::array<double, DirectionColumns*(2 * DirectionReachY + 1)> values{};
};

const DirectionTable& directionTable() {
  static const DirectionTable table;
  return table;
}

}  // namespace

PixelPoint CellCentre(double X, double Y) {
  return {toPixel(ColumnPitch * X + FieldOriginX), toPixel(FieldOriginY - RowPitch * Y)};
}

PixelPoint SpriteOrigin(double X, double Y) {
  return {toPixel(ColumnPitch * X + FieldOriginX - SpriteCentreX),
          toPixel(FieldOriginY - RowPitch * Y - SpriteCentreY)};
}

CellOffset DirectionOffset(Long direction) {
  switch (direction) {
    case 0:
      return {2, 0};
    case 1:
      return {1, 1};
    case 2:
      return {-1, 1};
    case 3:
      return {-2, 0};
    case 4:
      return {-1, -1};
    case 5:
      return {1, -1};
    default:
      return {0, 0};
  }
}

Cell PixelToCell(double x, double y) {
  // A pointer far off the screen stands for a cell far off the field; held within the pixel
  // limit, its cell numbers and their doubling stay well within a Long.
  x = std::clamp(x, -static_cast<double>(PixelLimit), static_cast<double>(PixelLimit));
  y = std::clamp(y, -static_cast<double>(PixelLimit), static_cast<double>(PixelLimit));
  const Long Y = static_cast<Long>(IntFloor((FieldOriginY - y) / RowPitch + 0.5));
  const double d = (x - FieldOriginX) / ColumnPitch;
  // Even rows hold the even columns, odd rows the odd ones; the boundary between two cells of a
  // row belongs to the right-hand cell.
  const bool evenRow = Y % 2 == 0;
  const Long X = evenRow ? 2 * static_cast<Long>(IntFloor((d + 1.0) / 2.0))
                         : 2 * static_cast<Long>(IntFloor(d / 2.0)) + 1;
  return {X, Y};
}

double DirectionTo(Long dx, Long dy) {
  if (dx < -DirectionReachX || dx > DirectionReachX || dy < -DirectionReachY ||
      dy > DirectionReachY) {
    return -1.0;
  }
  return directionTable().values[directionIndex(dx, dy)];
}

bool IsScenery(const Game& g, Long X, Long Y) {
  if (!StoryOf(g.Episode).gymFloorOnly) return false;
  // The walkable patch is bounded by two straight lines that meet at the pixel (293, 179);
  // everything above either line is scenery.
  const PixelPoint c = CellCentre(X, Y);
  const double px = c.x;
  const double py = c.y;
  return py < 249.0 - 70.0 * px / 293.0 || py < 179.0 + (196.0 * px - 57428.0) / 260.0;
}

void RebuildOccupancy(Game& g) {
  for (Long X = MinCellX; X <= MaxCellX; ++X) {
    for (Long Y = MinCellY; Y <= MaxCellY; ++Y) {
      g.Occupancy.at(X, Y) = IsScenery(g, X, Y) ? CellUse::Blocked : CellUse::Free;
    }
  }
  for (Long n = 1; n <= g.FighterCount && n <= MaxFighters; ++n) {
    const Fighter& f = g.F(n);
    if (!isTrue(f.OnField)) continue;
    // A record read from a file may place a fighter off the field; it then marks nothing.
    if (!OccupancyGrid::contains(f.X, f.Y)) continue;
    g.Occupancy.at(f.X, f.Y) =
        f.Status != Status::Fighting ? CellUse::LyingFighter : CellUse::Blocked;
  }
}

void FillSurfaceNames(FightTables& tables) {
  for (auto& forms : tables.SurfaceNames) forms = {"", ""};
  tables.SurfaceNames[0] = {"на песок", "на песке"};
  tables.SurfaceNames[1] = {"на траву", "на траве"};
  tables.SurfaceNames[2] = {"на плиты", "на плите"};
  tables.SurfaceNames[3] = {"на пол", "на полу"};
}

}  // namespace tv
