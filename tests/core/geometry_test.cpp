// Cell <-> pixel mappings (examples, boundaries and the inverse law over the whole field),
// directions, the walkable area of the first episode and the occupancy grid.
#include "core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Numbers.h"

namespace tv {
namespace {

template <typename Fn>
void forEachFieldCell(Fn fn) {
  for (Long X = MinCellX; X <= MaxCellX; ++X) {
    for (Long Y = MinCellY; Y <= MaxCellY; ++Y) {
      if ((X + Y) % 2 == 0) fn(X, Y);
    }
  }
}

TEST(CellPixels, KnownCellsMapToTheirCentresAndSpriteOrigins) {
  EXPECT_EQ(CellCentre(0, 0), (PixelPoint{320, 190}));
  EXPECT_EQ(SpriteOrigin(0, 0), (PixelPoint{296, 102}));
  EXPECT_EQ(CellCentre(-20, -18), (PixelPoint{20, 370}));
  EXPECT_EQ(CellCentre(2, 0), (PixelPoint{350, 190}));
  EXPECT_EQ(CellCentre(1, 1), (PixelPoint{335, 180}));
}

TEST(CellPixels, FractionalCellsRoundHalvesToEven) {
  // 15 x 0.5 + 296 = 303.5 -> 304; 15 x 1.5 + 296 = 318.5 -> 318; 102 - 2.5 = 99.5 -> 100.
  EXPECT_EQ(SpriteOrigin(0.5, 0), (PixelPoint{304, 102}));
  EXPECT_EQ(SpriteOrigin(1.5, 0), (PixelPoint{318, 102}));
  EXPECT_EQ(SpriteOrigin(-0.5, 0.25), (PixelPoint{288, 100}));
  EXPECT_EQ(SpriteOrigin(0, 0.75), (PixelPoint{296, 94}));
  EXPECT_EQ(CellCentre(0.5, 0.25), (PixelPoint{328, 188}));
  EXPECT_EQ(CellCentre(-0.5, -0.25), (PixelPoint{312, 192}));
}

TEST(CellPixels, SpriteOriginSitsAboveTheCentre) {
  forEachFieldCell([](Long X, Long Y) {
    const PixelPoint c = CellCentre(X, Y);
    const PixelPoint s = SpriteOrigin(X, Y);
    EXPECT_EQ(c.x - s.x, 24);
    EXPECT_EQ(c.y - s.y, 88);
  });
}

// A situation file can place a fighter at any Long; its pictures then lie far off the screen
// in the right direction instead of wrapping round to the other side.
TEST(CellPixels, CellsFarOutsideTheFieldStayOnTheirSideOfTheScreen) {
  constexpr Long big = std::numeric_limits<Long>::max();
  constexpr Long small = std::numeric_limits<Long>::min();
  EXPECT_EQ(SpriteOrigin(big, small), (PixelPoint{PixelLimit, PixelLimit}));
  EXPECT_EQ(SpriteOrigin(small, big), (PixelPoint{-PixelLimit, -PixelLimit}));
  EXPECT_EQ(CellCentre(big, small), (PixelPoint{PixelLimit, PixelLimit}));
  EXPECT_EQ(CellCentre(21, -18), (PixelPoint{635, 370}));
}

struct PixelCase {
  double x, y;
  Cell expected;
};

TEST(PixelToCell, BoundariesBelongToTheRightAndLowerCells) {
  const PixelCase cases[] = {
      {320, 190, {0, 0}},   {335, 190, {2, 0}},    {334.9, 190, {0, 0}},  {320, 195, {0, 0}},
      {320, 196, {1, -1}},  {305, 190, {0, 0}},    {304.9, 190, {-2, 0}}, {320, 185, {1, 1}},
      {320, 185.1, {0, 0}}, {20, 370, {-20, -18}}, {0, 0, {-21, 19}},     {639, 479, {21, -29}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PixelToCell(c.x, c.y), c.expected) << "pixel (" << c.x << ", " << c.y << ")";
  }
}

TEST(PixelToCell, APointerFarOffTheScreenIsACellFarOffTheField) {
  // A window dragged far away reports such positions; nothing may overflow on the way.
  const PixelCase cases[] = {
      {1e12, -1e12, {1118459, 1677741}},
      {-1e12, 1e12, {-1118503, -1677703}},
      {-1e300, 1e300, {-1118503, -1677703}},
  };
  for (const auto& c : cases) {
    const Cell cell = PixelToCell(c.x, c.y);
    EXPECT_EQ(cell, c.expected) << "pixel (" << c.x << ", " << c.y << ")";
    EXPECT_FALSE(OccupancyGrid::contains(cell.X, cell.Y));
  }
}

TEST(PixelToCell, InvertsCellCentreAndCoversTheCellRectangle) {
  // Each cell owns the pixels from 15 left of its centre up to (not including) 15 right, and
  // from (not including) 5 above up to 5 below.
  forEachFieldCell([](Long X, Long Y) {
    const PixelPoint c = CellCentre(X, Y);
    const Cell cell{X, Y};
    EXPECT_EQ(PixelToCell(c.x, c.y), cell);
    EXPECT_EQ(PixelToCell(c.x - 15, c.y), cell);
    EXPECT_EQ(PixelToCell(c.x + 14.9, c.y), cell);
    EXPECT_EQ(PixelToCell(c.x, c.y + 5), cell);
    EXPECT_EQ(PixelToCell(c.x, c.y - 4.9), cell);
    EXPECT_NE(PixelToCell(c.x + 15, c.y), cell);
    EXPECT_NE(PixelToCell(c.x, c.y - 5), cell);
  });
}

TEST(PixelToCell, ResultAlwaysHasCellParity) {
  for (double x = -40; x < 680; x += 3.7) {
    for (double y = -40; y < 520; y += 2.9) {
      const Cell c = PixelToCell(x, y);
      EXPECT_EQ((c.X + c.Y) % 2, 0) << x << ", " << y;
    }
  }
}

TEST(Directions, OffsetsFollowTheSixDirectionsCounterClockwise) {
  const CellOffset expected[] = {{2, 0}, {1, 1}, {-1, 1}, {-2, 0}, {-1, -1}, {1, -1}};
  for (Long d = 0; d < 6; ++d) EXPECT_EQ(DirectionOffset(d), expected[d]) << d;
  EXPECT_EQ(DirectionOffset(6), (CellOffset{0, 0}));
  EXPECT_EQ(DirectionOffset(-1), (CellOffset{0, 0}));
}

// The directions below are worked to three and to four decimals.
constexpr double ThreeDecimals = 0.0005;
constexpr double FourDecimals = 0.0001;

TEST(DirectionTo, NeighboursGiveTheirDirection) {
  const double expected[] = {0, 0.938, 2.062, 3, 3.938, 5.062};
  for (Long d = 0; d < 6; ++d) {
    const CellOffset o = DirectionOffset(d);
    const double v = DirectionTo(o.dx, o.dy);
    EXPECT_NEAR(v, expected[d], ThreeDecimals) << d;
    EXPECT_EQ(RoundHalfEven(v), d);
  }
}

TEST(DirectionTo, TargetsFurtherAwayAddSixAndOutOfReachIsMinusOne) {
  struct Case {
    Long dx, dy;
    double expected;
  };
  const Case cases[] = {
      {0, 0, 6},                                   // the own cell
      {4, 0, 6},      {-4, 0, 9},      {8, 0, 6},  // 16^2 = 256 is still in reach
      {0, 2, 7.5},    {0, -2, 10.5},   {2, 2, 6.9385},   {-3, -1, 9.4428},
      {1, 5, 7.3734}, {-1, 5, 7.6266}, {1, -5, 10.6266}, {-1, -5, 10.3734},
      {9, 1, -1},     {0, 6, -1},      {3, 5, -1},       {-10, 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(DirectionTo(c.dx, c.dy), c.expected, FourDecimals) << c.dx << ", " << c.dy;
  }
}

TEST(DirectionTo, EveryValueInReachLiesInItsBand) {
  for (Long dx = -12; dx <= 12; ++dx) {
    for (Long dy = -8; dy <= 8; ++dy) {
      const double v = DirectionTo(dx, dy);
      if (v == -1) {
        EXPECT_GT(4 * dx * dx + 9 * dy * dy, 256);
        continue;
      }
      const bool neighbour = dx != 0 && std::abs(dx) + std::abs(dy) <= 2;
      EXPECT_GE(v, neighbour ? 0.0 : 6.0);
      EXPECT_LT(v, neighbour ? 6.0 : 12.0);
    }
  }
}

// The directions are kept in a table; it must give the very bits of the angle arithmetic, at
// every offset and at the ends of the Long range.
TEST(DirectionTo, GivesTheBitsOfTheAngleArithmeticEverywhere) {
  const auto byAngle = [](Long dx, Long dy) {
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
    if (!(dx != 0 && std::abs(dx) + std::abs(dy) <= 2)) v += 6.0;
    return v;
  };
  std::vector<Long> values;
  for (Long v = -30; v <= 30; ++v) values.push_back(v);
  for (Long v : {std::numeric_limits<Long>::min(), std::numeric_limits<Long>::max(), -1000, 1000})
    values.push_back(v);
  for (Long dx : values) {
    for (Long dy : values) {
      const double expected = byAngle(dx, dy);
      const double v = DirectionTo(dx, dy);
      EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << dx << ", " << dy;
    }
  }
}

// The walkable rows of the first episode as (row, first column, last column).
const std::tuple<Long, Long, Long> FirstEpisodeRows[] = {
    {0, -4, -2},    {-1, -7, -1},   {-2, -10, 0},   {-3, -13, 1},   {-4, -16, 2},
    {-5, -17, 3},   {-6, -20, 4},   {-7, -21, 5},   {-8, -20, 6},   {-9, -21, 7},
    {-10, -20, 8},  {-11, -21, 7},  {-12, -20, 8},  {-13, -21, 9},  {-14, -20, 10},
    {-15, -21, 11}, {-16, -20, 12}, {-17, -21, 13}, {-18, -20, 14},
};

TEST(Occupancy, FirstEpisodeWalkableAreaIsExactlyTheKnownRows) {
  auto g = std::make_unique<Game>();
  g->Episode = Episode::FirstContact;
  RebuildOccupancy(*g);

  std::set<std::pair<Long, Long>> expected;
  for (const auto& [Y, from, to] : FirstEpisodeRows) {
    for (Long X = from; X <= to; X += 2) expected.insert({X, Y});
  }
  ASSERT_EQ(expected.size(), 244u);

  std::size_t walkable = 0;
  forEachFieldCell([&](Long X, Long Y) {
    const Long value = g->Occupancy.at(X, Y);
    EXPECT_TRUE(value == 0 || value == 1);
    EXPECT_EQ(value == 0, expected.count({X, Y}) == 1) << "cell (" << X << ", " << Y << ")";
    if (value == 0) ++walkable;
  });
  EXPECT_EQ(walkable, 244u);

  EXPECT_EQ(g->Occupancy.at(0, -2), 0);
  EXPECT_EQ(g->Occupancy.at(0, 0), 1);
  EXPECT_EQ(g->Occupancy.at(16, -18), 1);
}

TEST(Occupancy, OtherEpisodesWithoutFightersAreAllFree) {
  auto g = std::make_unique<Game>();
  g->Occupancy.cells.fill(7);
  g->Episode = Episode::DesertSurvival;
  RebuildOccupancy(*g);
  for (const Long v : g->Occupancy.cells) ASSERT_EQ(v, 0);
}

TEST(Occupancy, FightersMarkTheirCellsAndLaterRowsOverwrite) {
  auto g = std::make_unique<Game>();
  g->Episode = Episode::FirstContact;
  auto place = [&](Long n, Long X, Long Y, Long status, bool onField = true) {
    Fighter& f = g->F(n);
    f.X = X;
    f.Y = Y;
    f.Status = status;
    f.OnField = toBoolean(onField);
  };
  place(1, 0, 0, 1);    // lying in the blocked area
  place(2, -4, -4, 1);  // lying, then a standing fighter on the same cell
  place(3, -4, -4, 0);
  place(4, -6, -6, 0);  // standing, then a lying one on the same cell
  place(5, -6, -6, 1);
  place(6, -8, -8, 0, false);  // taken off the field
  place(7, 30, 0, 0);          // off the field's coordinates: marks nothing
  place(8, -10, -10, 0);       // beyond FighterCount
  g->FighterCount = 7;
  RebuildOccupancy(*g);

  EXPECT_EQ(g->Occupancy.at(0, 0), 2);
  EXPECT_EQ(g->Occupancy.at(-4, -4), 1);
  EXPECT_EQ(g->Occupancy.at(-6, -6), 2);
  EXPECT_EQ(g->Occupancy.at(-8, -8), 0);
  EXPECT_EQ(g->Occupancy.at(-10, -10), 0);

  // Moving away and rebuilding leaves nothing behind.
  place(1, -2, -2, 0);
  RebuildOccupancy(*g);
  EXPECT_EQ(g->Occupancy.at(0, 0), 1);
  EXPECT_EQ(g->Occupancy.at(-2, -2), 1);
}

TEST(SurfaceNames, FourSurfacesHaveBothFormsAndTheRestAreEmpty) {
  auto g = std::make_unique<Game>();
  g->Tables.SurfaceNames[7] = {"x", "y"};
  FillSurfaceNames(g->Tables);
  const std::array<std::array<const char*, 2>, 4> expected = {{
      {"на песок", "на песке"},
      {"на траву", "на траве"},
      {"на плиты", "на плите"},
      {"на пол", "на полу"},
  }};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(g->Tables.SurfaceNames[s][0], expected[s][0]);
    EXPECT_EQ(g->Tables.SurfaceNames[s][1], expected[s][1]);
  }
  for (int s = 4; s < SurfaceSlots; ++s) {
    EXPECT_EQ(g->Tables.SurfaceNames[s][0], "");
    EXPECT_EQ(g->Tables.SurfaceNames[s][1], "");
  }
}

}  // namespace
}  // namespace tv
