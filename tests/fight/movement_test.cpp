// Movement: the price table of moves (lines, turning, passing lying fighters, the six jumps,
// unreachable and blocked cells), the animation of a real move, refused moves, turning on the
// spot, the hidden fighter giving itself away and the escape of the park episode.
#include "fight/Movement.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/EpisodeTables.h"
#include "core/Geometry.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;
using test::NewFighter;

// Covers what a move costs, how it is shown and what it leaves behind. MoveCost gives the price
// and the facing on arrival without moving anyone. MoveFighter takes the price from ActionPoints,
// updates the row and, if its last argument is true, plays the animation and writes to the
// protocol. LinePrices and TurningPrice give the two parts of a straight move's price and are
// checked against MoveCost. Unless a test changes them, fighters have Velocity 8, motion class 1
// and 20 action points.
struct CostCase {
  const char* what;
  // Runs from 0, the dearest, to 4, the cheapest: four cells straight ahead cost 8, 7, 6, 5 and 4.
  Long motionClass;
  // The facing in sixths of a full turn. 0 leads along (2, 0), 1 along (1, 1) and 2 along (-1, 1),
  // while 3, 4 and 5 are their opposites.
  Long direction;
  // Neighbouring cells of a row are 2 apart in x, and a cell has x and y both even or both odd.
  // That makes (1, -10) a point between cells.
  Long toX, toY;
  // A value of 1 is a standing fighter, who blocks the line. A value of 2 is a lying one, who can
  // be passed for one extra point but not landed on: three cells in class 1 cost 6, and 7 over a
  // lying fighter.
  Long occupiedX, occupiedY, occupiedValue;  // value 0: nothing placed
  // Includes the turning. In class 0 one cell costs 2, so 3 for a cell one sixth aside and 5 for a
  // cell behind contain 1 and 3 points of turning.
  Long price;
  // The facing after the move. A straight move ends facing along its line, while a jump, a refused
  // move and the fighter's own cell keep the old facing.
  Long arrival;
};

class MoveCostTable : public ::testing::TestWithParam<CostCase> {};

TEST_P(MoveCostTable, PricesTheMove) {
  const CostCase& c = GetParam();
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = -10, .direction = c.direction});
  stage.F(n).BaseMotionAccel = c.motionClass;
  // The occupancy is rebuilt from the rows first and the extra cell is written afterwards, because
  // a later rebuild would not know of it.
  RebuildOccupancy(stage.g());
  if (c.occupiedValue != 0) stage.g().Occupancy.at(c.occupiedX, c.occupiedY) = c.occupiedValue;
  // -7 is no facing, so the check below also proves that MoveCost sets arrival when it refuses the
  // move.
  Long arrival = -7;
  EXPECT_EQ(MoveCost(stage.g(), n, c.toX, c.toY, arrival), c.price) << c.what;
  EXPECT_EQ(arrival, c.arrival) << c.what;
}

// A target off the six lines can be reached only by a jump, such as (0, 2) or (3, 1), which costs
// 4, 3, 3, 3 and 2 points in classes 0 to 4. Two kinds of refusal are kept apart: UnreachableMove
// for an offset that is neither line nor jump, and ImpossibleMove for a blocked cell, a target
// outside the field or a point between cells. The offset is judged before the occupant, so (5, 1)
// stays unreachable even with a fighter on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveCostTable,
    ::testing::Values(CostCase{"4 cells ahead, class 0", 0, 0, 8, -10, 0, 0, 0, 8, 0},
                      CostCase{"4 cells ahead, class 1", 1, 0, 8, -10, 0, 0, 0, 7, 0},
                      CostCase{"4 cells ahead, class 2", 2, 0, 8, -10, 0, 0, 0, 6, 0},
                      CostCase{"4 cells ahead, class 3", 3, 0, 8, -10, 0, 0, 0, 5, 0},
                      CostCase{"4 cells ahead, class 4", 4, 0, 8, -10, 0, 0, 0, 4, 0},
                      CostCase{"one cell, class 0", 0, 0, 2, -10, 0, 0, 0, 2, 0},
                      CostCase{"one cell, class 4", 4, 0, 2, -10, 0, 0, 0, 1, 0},
                      CostCase{"3 cells up the 1/4 line, class 0", 0, 1, 3, -7, 0, 0, 0, 6, 1},
                      CostCase{"5 cells down the 1/4 line, class 0", 0, 4, -5, -15, 0, 0, 0, 9, 4},
                      CostCase{"3 cells down the 5/2 line, class 1", 1, 5, 3, -13, 0, 0, 0, 6, 5},
                      CostCase{"over a lying fighter", 1, 0, 6, -10, 2, -10, 2, 7, 0},
                      CostCase{"through a standing fighter", 1, 0, 6, -10, 4, -10, 1,
                               ImpossibleMove, 0},
                      CostCase{"onto a fighter", 1, 0, 6, -10, 6, -10, 1, ImpossibleMove, 0},
                      CostCase{"onto a lying fighter", 1, 0, 6, -10, 6, -10, 2, ImpossibleMove, 0},
                      CostCase{"backwards, class 0", 0, 0, -2, -10, 0, 0, 0, 5, 3},
                      CostCase{"backwards, class 1", 1, 0, -2, -10, 0, 0, 0, 4, 3},
                      CostCase{"backwards, class 2", 2, 0, -2, -10, 0, 0, 0, 4, 3},
                      CostCase{"backwards, class 3", 3, 0, -2, -10, 0, 0, 0, 2, 3},
                      CostCase{"backwards, class 4", 4, 0, -2, -10, 0, 0, 0, 1, 3},
                      CostCase{"a sixth aside, class 0", 0, 0, 1, -9, 0, 0, 0, 3, 1},
                      CostCase{"two sixths aside, class 1", 1, 0, -1, -9, 0, 0, 0, 4, 2},
                      CostCase{"jump (0,+2), class 0", 0, 3, 0, -8, 0, 0, 0, 4, 3},
                      CostCase{"jump (0,+2), class 1", 1, 3, 0, -8, 0, 0, 0, 3, 3},
                      CostCase{"jump (0,+2), class 2", 2, 3, 0, -8, 0, 0, 0, 3, 3},
                      CostCase{"jump (0,+2), class 3", 3, 3, 0, -8, 0, 0, 0, 3, 3},
                      CostCase{"jump (0,+2), class 4", 4, 3, 0, -8, 0, 0, 0, 2, 3},
                      CostCase{"jump (-3,-1), class 0", 0, 5, -3, -11, 0, 0, 0, 4, 5},
                      CostCase{"jump onto a fighter", 1, 0, 3, -9, 3, -9, 1, ImpossibleMove, 0},
                      CostCase{"offset (5,1)", 1, 2, 5, -9, 0, 0, 0, UnreachableMove, 2},
                      CostCase{"offset (5,1) onto a fighter is still unreachable", 1, 2, 5, -9, 5,
                               -9, 1, UnreachableMove, 2},
                      CostCase{"outside the field", 1, 0, 22, -10, 0, 0, 0, ImpossibleMove, 0},
                      CostCase{"below the field", 1, 0, 0, -19, 0, 0, 0, ImpossibleMove, 0},
                      CostCase{"own cell", 0, 4, 0, -10, 0, 0, 0, 0, 4},
                      CostCase{"a point between cells", 4, 0, 1, -10, 0, 0, 0, ImpossibleMove, 0}));

// The straight moves of a line are priced in one walk; with the turning each price must be
// MoveCost's, on fields strewn with standing and lying fighters, from cells near the edges, off
// the field and between cells, for every class and facing.
TEST(LinePrices, AndTheTurningAreTheMoveCostsOfEachLength) {
  // A fixed seed gives the same fields in each run, so the round named in a failure can be found
  // again.
  std::mt19937_64 rng(31);
  auto pick = [&](Long lo, Long hi) { return std::uniform_int_distribution<Long>(lo, hi)(rng); };
  long priced = 0;
  for (int round = 0; round < 400; ++round) {
    FightStage stage(round % 2 == 0 ? Episode::FirstContact : Episode::DesertSurvival);
    Game& g = stage.g();
    const Long n = stage.add({.x = 0, .y = 0});
    Fighter& f = stage.F(n);
    f.Y = pick(-18, 18);
    // Adding the lowest bit of Y gives X the same parity as Y, which makes the pair a real cell.
    // The two lines below then break this on purpose in some rounds: adding 1 spoils the parity,
    // and adding 60 keeps it but leaves the field.
    f.X = 2 * pick(-10, 10) + (f.Y & 1);
    if (round % 10 == 0) f.X += 1;   // between cells
    if (round % 25 == 0) f.X += 60;  // off the field
    f.Direction = pick(0, 5);
    f.BaseMotionAccel = pick(0, 4);
    RebuildOccupancy(g);
    for (Long y = MinCellY; y <= MaxCellY; ++y) {
      for (Long x = MinCellX; x <= MaxCellX; ++x) {
        // Only empty cells are strewn, so the fighter's own entry survives. About three in ten of
        // them get a standing or a lying fighter.
        if (g.Occupancy.at(x, y) == 0 && pick(0, 9) < 3) g.Occupancy.at(x, y) = pick(1, 2);
      }
    }
    for (Long d = 0; d <= 5; ++d) {
      std::array<Long, LongestStraightMove> prices{};
      // The prices for one direction are filled in together, with the price of s cells at index s
      // - 1.
      LinePrices(g, f.X, f.Y, f.BaseMotionAccel, d, prices);
      const Long turning = TurningPrice(f.Direction, d, f.BaseMotionAccel);
      for (Long s = 1; s <= LongestStraightMove; ++s) {
        const Cell to = StepCell(f.X, f.Y, d, s);
        Long arrival = 0;
        const Long expected = MoveCost(g, n, to.X, to.Y, arrival);
        const Long line = prices[static_cast<std::size_t>(s - 1)];
        // Turning is added only to a real price. A value of ImpossibleMove or more is a refusal
        // and must come back unchanged from both ways of pricing.
        ASSERT_EQ(line < ImpossibleMove ? line + turning : line, expected)
            << "round " << round << ", direction " << d << ", " << s << " cells";
        priced += expected < ImpossibleMove;
      }
    }
  }
  // Without this check the test could pass on refusals alone.
  EXPECT_GT(priced, 2000);  // most lines were open for a while
}

TEST(MoveFighter, AnimatesTurnAndSlide) {
  FightStage stage;
  // Velocity 8: turns wait floor(1000 / 8) = 125 ms, slide frames floor(500 / 8) = 62 ms.
  const Long n = stage.add({.x = 0, .y = -10, .direction = 1});
  stage.F(n).BaseMotionAccel = 1;
  MoveFighter(stage.g(), n, 4, -10, true);  // two cells right: 4 + turning 1

  const Fighter& f = stage.F(n);
  EXPECT_EQ(f.X, 4);
  EXPECT_EQ(f.Y, -10);
  EXPECT_EQ(f.Direction, 0);
  // The 5 points paid also set the length of the slide: in the animated moves of these tests there
  // are two frames for each point of the price, 10 frames here.
  EXPECT_EQ(f.ActionPoints, 15);

  // Sprite origins: (296, 202) -> (356, 202); 10 frames of 6 pixels.
  std::vector<std::string> expected = {"Wait 125", "UpdateCritter 1", "DoEvents",
                                       "UpdateCritter 1"};
  // A cell step of 2 in x is 30 pixels, so 4 units make 60 pixels, and 10 frames of 6 end exactly
  // at 356.
  for (int i = 1; i <= 10; ++i) {
    expected.push_back("Wait 62");
    expected.push_back("PlaceCritter 1 " + std::to_string(296 + 6 * i) + " 202");
    expected.push_back("DoEvents");
  }
  expected.push_back("UpdateCritter 1");
  expected.push_back("ZOrders");
  EXPECT_EQ(stage.view.calls, expected);
  EXPECT_TRUE(stage.protocol.lines.empty());
}

TEST(MoveFighter, QuickTurnerWaitsTenMillisecondsPerSixth) {
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = -10, .direction = 0});
  stage.F(n).BaseMotionAccel = 3;
  MoveFighter(stage.g(), n, -2, -10, true);  // backwards: 2 points, three sixths for free
  // The slide frames wait 62 ms at this speed, so the prefix picks out only the three turning
  // steps.
  EXPECT_EQ(stage.view.callsStartingWith("Wait 10"), std::vector<std::string>(3, "Wait 10"));
  EXPECT_EQ(stage.view.callsStartingWith("PlaceCritter").size(), 4u);
  // Frame positions round halves to even: 296 - 30 * i / 4.
  EXPECT_EQ(stage.view.callsStartingWith("PlaceCritter"),
            (std::vector<std::string>{"PlaceCritter 1 288 202", "PlaceCritter 1 281 202",
                                      "PlaceCritter 1 274 202", "PlaceCritter 1 266 202"}));
  EXPECT_EQ(stage.F(n).ActionPoints, 18);
  EXPECT_EQ(stage.F(n).Direction, 3);
}

TEST(MoveFighter, SlideFramesRoundTheExactFraction) {
  FightStage stage;
  // Three cells up the 5/2 line in class 2: price 5, 10 frames from (56, 102) to (11, 72).
  // Frame 7 lies exactly at x 56 - 45 * 7 / 10 = 24.5, which rounds to the even 24.
  const Long n = stage.add({.x = -16, .y = 0, .direction = 2});
  stage.F(n).BaseMotionAccel = 2;
  MoveFighter(stage.g(), n, -19, 3, true);
  EXPECT_EQ(stage.F(n).ActionPoints, 15);
  // The odd frames fall on halves in x, and the even neighbour may lie on either side: frame 1 at
  // 51.5 becomes 52, while frame 3 at 42.5 becomes 42.
  EXPECT_EQ(stage.view.callsStartingWith("PlaceCritter"),
            (std::vector<std::string>{"PlaceCritter 1 52 99", "PlaceCritter 1 47 96",
                                      "PlaceCritter 1 42 93", "PlaceCritter 1 38 90",
                                      "PlaceCritter 1 34 87", "PlaceCritter 1 29 84",
                                      "PlaceCritter 1 24 81", "PlaceCritter 1 20 78",
                                      "PlaceCritter 1 16 75", "PlaceCritter 1 11 72"}));
}

TEST(MoveFighter, JumpSlidesWithoutTurning) {
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = -10, .direction = 2});
  stage.F(n).Velocity = 0;  // worn out below one point: waits count speed as 1
  MoveFighter(stage.g(), n, 3, -9, true);
  EXPECT_EQ(stage.F(n).Direction, 2);
  // A jump in class 1 costs 3 points, and nothing is added for the facing, which does not match
  // the way of the jump. The 3 points give the 6 frames counted below.
  EXPECT_EQ(stage.F(n).ActionPoints, 17);
  EXPECT_EQ(stage.view.callsStartingWith("Wait"), std::vector<std::string>(6, "Wait 500"));
  // The last frame must land exactly on the target: 3 units of x are 45 pixels to the right, and
  // one row up is 10 pixels less in y.
  EXPECT_EQ(stage.view.callsStartingWith("PlaceCritter").back(), "PlaceCritter 1 341 192");
}

// The first target is on a line but costs more than the 6 points given. The others have points to
// spare and fail for their place: an offset without a jump, a cell outside the field and a point
// between cells.
TEST(MoveFighter, UnaffordableOrImpossibleMoveChangesNothing) {
  for (const auto& [x, y, points] : std::vector<std::tuple<Long, Long, Long>>{
           {8, -10, 6}, {5, -9, 500}, {22, -10, 5000}, {1, -10, 20}}) {
    FightStage stage;
    const Long n = stage.add({.x = 0, .y = -10, .direction = 2});
    stage.F(n).ActionPoints = points;
    // A lying fighter gets up when it moves, so this also shows that a refused move does not raise
    // it.
    stage.F(n).Status = Status::Lying;
    // A copy of the whole row is compared afterwards, so a change to any field that takes part in
    // the comparison is caught.
    const Fighter before = stage.F(n);
    MoveFighter(stage.g(), n, x, y, true);
    EXPECT_EQ(stage.F(n), before) << x << "," << y;
    EXPECT_TRUE(stage.view.calls.empty());
  }
}

TEST(MoveFighter, SimulatedMoveTouchesOnlyTheRow) {
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = -10, .direction = 3});
  // The mover is the hidden fighter, which a shown move would give away. A simulated one must
  // leave it hidden, since the game outside the row is not to change.
  stage.g().HiddenFighter = n;
  MoveFighter(stage.g(), n, 4, -10, false);
  EXPECT_EQ(stage.F(n).X, 4);
  EXPECT_EQ(stage.F(n).Direction, 0);
  EXPECT_EQ(stage.F(n).ActionPoints, 14);  // 4 + half turn 2 in class 1
  EXPECT_EQ(stage.g().HiddenFighter, n);
  EXPECT_TRUE(stage.view.calls.empty());
  EXPECT_TRUE(stage.protocol.lines.empty());
}

// A shown move resets HiddenFighter to 0, which stands for nobody, and brings the lying fighter
// back to Fighting. The message has a masculine verb for sex 0 and a feminine one otherwise, so
// both are tried.
TEST(MoveFighter, HiddenFighterGivesItselfAway) {
  for (Long sex : {0, 1}) {
    FightStage stage;
    stage.add({});
    const Long n = stage.add({.name = "Тень", .sex = sex, .x = 0, .y = -10});
    stage.g().HiddenFighter = n;
    stage.F(n).Status = Status::Lying;
    MoveFighter(stage.g(), n, 2, -10, true);
    EXPECT_EQ(stage.g().HiddenFighter, 0);
    EXPECT_EQ(stage.F(n).Status, Status::Fighting);
    EXPECT_EQ(stage.protocol.lines,
              std::vector<std::string>{sex == 0 ? "Тень выдал себя" : "Тень выдала себя"});
  }
}

// Facings wrap around at both ends: -1 from 0 gives 5, and +1 from 5 gives 0. One sixth costs a
// point in classes 0 and 1 and nothing in class 4, where the wait also drops from 125 ms to 10.
TEST(TurnFighter, TurnsAndPaysByClass) {
  FightStage stage;
  const Long n = stage.add({.direction = 0});
  TurnFighter(stage.g(), n, -1, true);
  EXPECT_EQ(stage.F(n).Direction, 5);
  EXPECT_EQ(stage.F(n).ActionPoints, 19);
  EXPECT_EQ(stage.view.calls,
            (std::vector<std::string>{"Wait 125", "UpdateCritter 1", "DoEvents"}));

  stage.F(n).BaseMotionAccel = 4;
  stage.view.calls.clear();
  TurnFighter(stage.g(), n, 1, true);
  EXPECT_EQ(stage.F(n).Direction, 0);
  EXPECT_EQ(stage.F(n).ActionPoints, 19);
  EXPECT_EQ(stage.view.calls.front(), "Wait 10");

  stage.F(n).BaseMotionAccel = 0;
  stage.F(n).ActionPoints = 0;  // the caller decides whether a turn is allowed
  stage.view.calls.clear();
  TurnFighter(stage.g(), n, 1, false);
  EXPECT_EQ(stage.F(n).Direction, 1);
  // TurnFighter does not look at the points left, so they can fall below zero. A caller has to
  // check them before the call.
  EXPECT_EQ(stage.F(n).ActionPoints, -1);
  EXPECT_TRUE(stage.view.calls.empty());
}

struct EscapeCase {
  const char* what;
  bool human;
  Long episode;
  double hits;
  Byte resultBefore;
  const char* line;  // nullptr: no escape
};

// An escape needs a human fighter, the ParkMeeting episode and no result so far. The three cases
// without a line each break one of these conditions. How much Hits are left changes only the
// wording: 22 and 12 give different lines but the same Neutral result.
TEST(MoveFighter, EscapeFromThePark) {
  for (const EscapeCase& c : {
           EscapeCase{"unharmed player", true, Episode::ParkMeeting, 22, FightResult::None,
                      "Беглец дал дёру"},
           EscapeCase{"hurt player", true, Episode::ParkMeeting, 12, FightResult::None,
                      "Беглец выбрался из передряги"},
           EscapeCase{"computer fighter", false, Episode::ParkMeeting, 22, FightResult::None,
                      nullptr},
           EscapeCase{"another episode", true, Episode::TrialByCombat, 22, FightResult::None,
                      nullptr},
           EscapeCase{"result already recorded", true, Episode::ParkMeeting, 22,
                      FightResult::Victory, nullptr},
       }) {
    FightStage stage(c.episode, Surface::Glade);
    // The move ends at (20, -18), the last cell of the bottom row, as x 22 and y -19 are both
    // outside the field.
    const Long n = stage.add({.name = "Беглец", .x = 16, .y = -18, .human = c.human});
    stage.setHits(n, c.hits);
    stage.g().FightResult = c.resultBefore;
    stage.g().Busy = true;
    const bool escaped = MoveFighter(stage.g(), n, 20, -18, true);
    // The fighter arrives in all five cases, so the later checks concern only whether the arrival
    // counts as an escape.
    ASSERT_EQ(stage.F(n).X, 20) << c.what;
    EXPECT_EQ(escaped, c.line != nullptr) << c.what;  // the caller then stops the fight
    // MoveFighter reports an escape through its return value and leaves FightActive set. A caller
    // that ignores the value would let the fight go on.
    EXPECT_TRUE(stage.g().FightActive) << c.what;
    if (c.line) {
      // ASSERT leaves the test here when there is no line, because front() on an empty list is
      // undefined.
      ASSERT_FALSE(stage.protocol.lines.empty()) << c.what;
      EXPECT_EQ(stage.protocol.lines.front(), c.line) << c.what;
      EXPECT_EQ(stage.g().FightResult, FightResult::Neutral) << c.what;
    } else {
      EXPECT_TRUE(stage.protocol.lines.empty()) << c.what;
      // Without an escape the earlier result stays, so a recorded Victory is not replaced by
      // Neutral.
      EXPECT_EQ(stage.g().FightResult, c.resultBefore) << c.what;
    }
  }
}

}  // namespace
}  // namespace tv
