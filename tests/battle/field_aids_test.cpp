// What the field shows to make a fight readable, decided without a window: the cells a move can
// reach against the move price over the whole field for a table of positions (and the move
// mark agreeing with them cell by cell), when the shading is shown, the whole grid with and
// without the first episode's scenery, the outlined cell in each mode, each fighter's foot
// marker (side, control, turn, stance, facing) and the facing notch pointing at the facing cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/FieldAids.h"
#include "control/PlayerInput.h"
#include "core/EpisodeTables.h"
#include "fight/Movement.h"
#include "support/FightFixture.h"
#include "support/SpriteMaskSetup.h"

namespace tv {
namespace {

using test::FightStage;
using CellSet = std::set<std::pair<Long, Long>>;

constexpr Byte MoveMode = 0, ExamineMode = 1, StrikeMode = 2;

CellSet asSet(const std::vector<Cell>& cells) {
  CellSet set;
  for (const Cell& c : cells) set.insert({c.X, c.Y});
  return set;
}

// Every cell of the field, row by row.
std::vector<Cell> fieldCells() {
  std::vector<Cell> cells;
  for (Long y = MinCellY; y <= MaxCellY; ++y)
    for (Long x = MinCellX; x <= MaxCellX; ++x)
      if ((wide(x) + y) % 2 == 0) cells.push_back({x, y});
  return cells;
}

struct ReachCase {
  const char* name;
  Long episode;
  Long x, y, direction, movementClass, points;
  std::function<void(FightStage&)> others;   // fighters standing or lying about
  std::vector<std::pair<Cell, bool>> known;  // cells whose reach is worked out by hand
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reach, IsEveryCellWhosePriceThePointsLeftCanPay) {
  const ReachCase& c = GetParam();
  FightStage stage(c.episode);
  Game& g = stage.g();
  const Long self = stage.add({.x = c.x, .y = c.y, .direction = c.direction, .human = true});
  c.others(stage);
  stage.F(self).BaseMotionAccel = c.movementClass;
  stage.F(self).ActionPoints = c.points;
  RebuildOccupancy(g);
  g.CurrentFighter = self;
  g.Screen.ActionMode = MoveMode;

  const CellSet reachable = asSet(DescribeGround(g).reachable);
  CellSet expected;
  for (const Cell& cell : fieldCells()) {
    Long arrival = 0;
    const bool own = cell.X == c.x && cell.Y == c.y;
    if (!own && MoveCost(g, self, cell.X, cell.Y, arrival) <= c.points)
      expected.insert({cell.X, cell.Y});
  }
  EXPECT_EQ(reachable, expected);
  for (const auto& [cell, reached] : c.known)
    EXPECT_EQ(reachable.count({cell.X, cell.Y}) == 1, reached) << cell.X << "," << cell.Y;
  EXPECT_EQ(reachable.count({c.x, c.y}), 0u) << "the fighter's own cell";

  // The move mark over each cell tells the same: a price it can pay, or the picture of a price
  // it cannot.
  for (const Cell& cell : fieldCells()) {
    const PixelPoint p = CellCentre(cell.X, cell.Y);
    FormMouseMove(g, MouseButton::None, p.x, p.y);
    const bool own = cell.X == c.x && cell.Y == c.y;
    if (own) continue;
    EXPECT_EQ(g.Screen.Marks.movePicture != 11, reachable.count({cell.X, cell.Y}) == 1)
        << cell.X << "," << cell.Y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FieldAids, Reach,
    ::testing::Values(
        ReachCase{"OpenFloorClassZero",
                  Episode::DesertSurvival,
                  0,
                  0,
                  0,
                  0,
                  8,
                  [](FightStage&) {},
                  {{{8, 0}, true},     // four ahead: 8
                   {{10, 0}, false},   // five ahead: 9
                   {{-2, 0}, true},    // one back: 2 + 3
                   {{-6, 0}, false},   // three back: 6 + 3
                   {{0, 2}, true},     // the jump: 4
                   {{5, 1}, false}}},  // off the lines
        ReachCase{"TheCornerClassFour",
                  Episode::DesertSurvival,
                  -20,
                  -18,
                  1,
                  4,
                  12,
                  [](FightStage&) {},
                  // A point a step along the lines: twelve steps right or up, not thirteen.
                  {{{4, -18}, true}, {{6, -18}, false}, {{-8, -6}, true}, {{-7, -5}, false}}},
        ReachCase{"BesideTheFirstEpisodesScenery",
                  Episode::FirstContact,
                  -4,
                  -8,
                  2,
                  1,
                  10,
                  [](FightStage&) {},
                  {{{-4, -6}, true},    // the jump, on the floor
                   {{1, -3}, true},     // five up the line: 5 + 3 and a sixth of a turn
                   {{2, -2}, false}}},  // six would do with ten points, but it is scenery
        ReachCase{"AmongStandingAndLyingFighters",
                  Episode::DesertSurvival,
                  0,
                  0,
                  0,
                  2,
                  6,
                  [](FightStage& s) {
                    s.add({.x = 4, .y = 0, .teamA = true});  // stands in the way ahead
                    const Long lying = s.add({.x = 1, .y = 1, .teamA = true});
                    s.F(lying).Status = Status::Lying;
                  },
                  {{{2, 0}, true},
                   {{4, 0}, false},    // taken
                   {{6, 0}, false},    // behind the standing one
                   {{2, 2}, true},     // over the lying one: 4 + 1 + 1
                   {{3, 3}, false}}},  // one more: 5 + 1 + 1
        ReachCase{"NoPointsLeft",
                  Episode::DesertSurvival,
                  0,
                  0,
                  0,
                  1,
                  0,
                  [](FightStage&) {},
                  {{{2, 0}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Ground : public ::testing::Test {
 protected:
  Ground() {
    test::PaintAllMasksSolid(g().Screen.Masks);
    self = stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0, .human = true});
    enemy = stage.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
    g().CurrentFighter = self;
    g().Screen.ActionMode = MoveMode;
  }
  Game& g() { return stage.g(); }
  void pointer(double x, double y) { FormMouseMove(g(), MouseButton::None, x, y); }

  FightStage stage;
  Long self = 0, enemy = 0;
};

TEST_F(Ground, TheShadingIsOnlyForThePlayersMoveWhileWanted) {
  ASSERT_FALSE(DescribeGround(g()).reachable.empty());
  for (const auto& change : std::vector<std::function<void(Game&)>>{
           [](Game& g) { g.preferences.ShowReach = false; },
           [](Game& g) { g.Screen.ActionMode = StrikeMode; },
           [](Game& g) { g.Screen.ActionMode = ExamineMode; },
           [this](Game& g) { g.CurrentFighter = enemy; },  // the computer's turn
           [](Game& g) { g.FightActive = false; },
           [](Game& g) { g.CurrentFighter = 0; },
       }) {
    change(g());
    EXPECT_TRUE(DescribeGround(g()).reachable.empty());
    g().preferences.ShowReach = true;
    g().Screen.ActionMode = MoveMode;
    g().CurrentFighter = self;
    g().FightActive = true;
  }
}

TEST_F(Ground, TheGridIsEveryCellOfTheFloorWhenAskedFor) {
  EXPECT_TRUE(DescribeGround(g()).grid.empty());
  g().preferences.ShowGrid = true;
  EXPECT_EQ(DescribeGround(g()).grid.size(), 795u);
  // In the first episode the scenery has no cells: 244 are left to walk on.
  g().Episode = Episode::FirstContact;
  const std::vector<Cell> grid = DescribeGround(g()).grid;
  EXPECT_EQ(grid.size(), 244u);
  for (const Cell& c : grid) EXPECT_FALSE(IsScenery(g(), c.X, c.Y)) << c.X << "," << c.Y;
  // Shown in and out of a fight, whoever's turn it is.
  g().FightActive = false;
  EXPECT_EQ(DescribeGround(g()).grid.size(), 244u);
}

TEST_F(Ground, TheOutlinedCellIsTheOneAClickWouldActOn) {
  struct Case {
    const char* what;
    bool fight;
    Byte mode;
    bool waitingForCell;
    double x, y;
    bool outlined;
    Cell cell;
  };
  // (350, 120) is on Пётр's chest, over the cell (3, 7); (100, 300) is bare floor.
  const Case cases[] = {
      {"move mode on a fighter's chest: the cell under the pointer",
       true,
       MoveMode,
       false,
       350,
       120,
       true,
       {3, 7}},
      {"strike mode on the chest: the fighter's cell",
       true,
       StrikeMode,
       false,
       350,
       120,
       true,
       {2, 0}},
      {"examine mode on the chest: the fighter's cell",
       true,
       ExamineMode,
       false,
       350,
       120,
       true,
       {2, 0}},
      {"strike mode on the floor", true, StrikeMode, false, 100, 300, true, PixelToCell(100, 300)},
      {"outside a fight over a fighter", false, MoveMode, false, 350, 120, true, {2, 0}},
      {"a command waiting for a cell", false, MoveMode, true, 350, 120, true, {3, 7}},
      {"over the panel strip", true, MoveMode, false, 300, 400, false, {}},
      {"off the field", true, MoveMode, false, 2, 2, false, {}},
      {"far off the screen", true, MoveMode, false, 1e12, -1e12, false, {}},
      {"far off the screen striking", true, StrikeMode, false, -1e12, 1e12, false, {}},
  };
  for (const Case& c : cases) {
    g().FightActive = c.fight;
    g().Screen.ActionMode = c.mode;
    g().Screen.MoveMode = c.waitingForCell;
    pointer(c.x, c.y);
    const GroundView ground = DescribeGround(g());
    EXPECT_EQ(ground.outlined, c.outlined) << c.what;
    if (c.outlined) {
      EXPECT_EQ(ground.pointed, c.cell) << c.what;
    }
  }
}

struct MarkerCase {
  const char* what;
  std::function<void(FightStage&)> setup;  // on fighter 1, the player's, whose turn it is
  FighterMarker marker;
};

class Markers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Markers, TellSideControlTurnStanceAndFacing) {
  const MarkerCase& c = GetParam();
  FightStage stage;
  stage.add({.x = 0, .y = 0, .direction = 2, .human = true});
  stage.add({.x = 2, .y = 0, .direction = 3, .teamA = true});
  stage.g().CurrentFighter = 1;
  c.setup(stage);
  EXPECT_EQ(MarkerOf(stage.g(), 1), c.marker) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    FieldAids, Markers,
    ::testing::Values(MarkerCase{"the player's fighter in its turn",
                                 [](FightStage&) {},
                                 {PlayersSideColour, true, true, Stance::Standing, 2}},
                      MarkerCase{"waiting for its turn",
                                 [](FightStage& s) { s.g().CurrentFighter = 2; },
                                 {PlayersSideColour, true, false, Stance::Standing, 2}},
                      MarkerCase{"a computer's fighter of team Б",
                                 [](FightStage& s) { s.F(1).Human = False; },
                                 {PlayersSideColour, false, true, Stance::Standing, 2}},
                      MarkerCase{"a player's fighter of team А (free play)",
                                 [](FightStage& s) { s.F(1).TeamA = True; },
                                 {OtherSideColour, true, true, Stance::Standing, 2}},
                      MarkerCase{"knocked off its feet",
                                 [](FightStage& s) { s.F(1).Status = Status::Lying; },
                                 {PlayersSideColour, true, true, Stance::Lying, -1}},
                      MarkerCase{"down",
                                 [](FightStage& s) { s.setHits(1, 1); },
                                 {DownColour, true, true, Stance::Down, -1}},
                      MarkerCase{"outside a fight nobody's turn is marked",
                                 [](FightStage& s) { s.g().FightActive = false; },
                                 {PlayersSideColour, true, false, Stance::Standing, 2}},
                      MarkerCase{"a facing a damaged file left out of range",
                                 [](FightStage& s) { s.F(1).Direction = 9; },
                                 {PlayersSideColour, true, true, Stance::Standing, -1}}));

// What sums of a few products of screen distances may differ from the exact value by.
constexpr double RoundingSlack = 1e-9;

TEST(FacingNotch, PointsFromTheRingTowardsTheFacingCell) {
  for (Long d = 0; d < 6; ++d) {
    const CellOffset step = DirectionOffset(d);
    const double vx = 15.0 * step.dx, vy = -10.0 * step.dy;  // the step on the screen
    const auto notch = FacingNotch(d);
    const GroundPoint tip = notch[0];
    // The tip lies on the way to the facing cell's centre, beyond the ring and short of the
    // cell's centre.
    EXPECT_NEAR(tip.x * vy - tip.y * vx, 0, RoundingSlack) << d;
    EXPECT_GT(tip.x * vx + tip.y * vy, 0) << d;
    const double ring = std::hypot(tip.x / RingRadiusX, tip.y / RingRadiusY);
    EXPECT_GT(ring, 1.5) << d;
    EXPECT_LT(std::hypot(tip.x, tip.y), std::hypot(vx, vy)) << d;
    // The base stands on the ring, across the way.
    const GroundPoint mid{(notch[1].x + notch[2].x) / 2, (notch[1].y + notch[2].y) / 2};
    EXPECT_NEAR(std::hypot(mid.x / RingRadiusX, mid.y / RingRadiusY), 1, RoundingSlack) << d;
    EXPECT_NEAR((notch[1].x - notch[2].x) * vx + (notch[1].y - notch[2].y) * vy, 0, RoundingSlack)
        << d;
    // The whole notch fits the marker's box around the cell centre.
    for (const GroundPoint& p : notch) {
      EXPECT_LE(std::abs(p.x), MarkerWidth / 2.0) << d;
      EXPECT_LE(std::abs(p.y), MarkerHeight / 2.0) << d;
    }
  }
  EXPECT_EQ(FacingNotch(6), (std::array<GroundPoint, 3>{}));
}

}  // namespace
}  // namespace tv
