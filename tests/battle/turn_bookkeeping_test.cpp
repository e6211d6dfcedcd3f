// Points granted at a turn start, recovery at the start, rest at the end, the choice of the next
// fighter and the children's rule of the fifth episode.
#include <gtest/gtest.h>

#include <limits>

#include "battle/TurnBookkeeping.h"
#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

// The grant is the velocity less the debt plus a quarter of the saved points, rounded half up and
// raised to at least 1. Speed 12 with 12 saved gives 12 + 3 = 15; speed 7 with a debt of 9 gives
// -2, hence 1.
struct PointsCase {
  double velocity;
  Long debt;
  Long saved;
  Long expected;
};

class GrantedPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(GrantedPoints, FollowSpeedDebtAndAQuarterOfTheSavedPoints) {
  const PointsCase c = GetParam();
  Fighter f;
  f.Velocity = c.velocity;
  f.PointDebt = c.debt;
  f.SavedPoints = c.saved;
  // Starts at 0 so that the -1 expected below can only come from the grant.
  f.SelfExam = 0;
  GrantActionPoints(f);
  EXPECT_EQ(f.ActionPoints, c.expected);
  EXPECT_EQ(f.SelfExam, -1);
  // Debt and savings are used up by the grant, so the next turn does not count them again.
  EXPECT_EQ(f.PointDebt, 0);
  EXPECT_EQ(f.SavedPoints, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GrantedPoints,
                         ::testing::Values(PointsCase{7, 0, 3, 8},  // 7.75 + 0.5 floored
                                           PointsCase{7, 9, 0, 1},  // never below one point
                                           PointsCase{7, 0, 2, 8},  // 7.5 rounds up
                                           PointsCase{7, 0, 1, 7},  // 7.25 stays
                                           PointsCase{7, 2, 0, 5}, PointsCase{0, 0, 0, 1},
                                           PointsCase{12, 0, 12, 15}));

// A wounded default personage: 22 base hits, so half its endurance is 11 and eighty per cent 17.6.
Fighter wounded(double hits, double fitness, bool bleeding = false) {
  Fighter f;
  f.BaseHits = 22;
  f.DangerDamage = 70;
  // Hits and fitness are set separately, so a case can put the fitness right on a threshold
  // whatever the hits are.
  f.Hits = hits;
  f.Fitness = fitness;
  f.Bleeding() = toBoolean(bleeding);
  return f;
}

struct RecoveryCase {
  const char* name;
  double hits;
  double fitness;
  bool bleeding;
  double expected;
};

class TurnStartRecovery : public ::testing::TestWithParam<RecoveryCase> {};

// A turn start gives back a hundredth of half the endurance, here 0.11, and never lifts the hits
// past that half: 8 becomes 8.11, while 10.95 would reach 11.06 and stops at 11. The fitness must
// be above 0.3, so exactly 0.3 gives nothing. Hits already above the half are left as they are,
// not lowered to it.
TEST_P(TurnStartRecovery, OnlyAStandingFighterThatDoesNotBleedRecoversTowardsHalfItsEndurance) {
  const RecoveryCase c = GetParam();
  Fighter f = wounded(c.hits, c.fitness, c.bleeding);
  RecoverAtTurnStart(f);
  EXPECT_EQ(f.Hits, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TurnStartRecovery,
    ::testing::Values(RecoveryCase{"fitness 0.28 is not above 0.3", 5, 0.28, false, 5},
                      RecoveryCase{"fitness at the threshold", 5, 0.3, false, 5},
                      RecoveryCase{"recovers", 8, 0.45, false, 8.11},
                      RecoveryCase{"bleeding", 8, 0.45, true, 8},
                      RecoveryCase{"near half stops at half", 10.95, 0.6, false, 11},
                      RecoveryCase{"above half", 12, 0.68, false, 12}));

struct RestCase {
  const char* name;
  double hits;
  double fitness;
  double velocity;
  Long unspent;
  bool bleeding;
  double expected;
  // With a slack of zero EXPECT_NEAR passes only on equal values, so the cases that leave it out
  // also prove that the hits land exactly on the cap or do not change.
  double slack = 0;  // exact unless given
};

// What the sums of the rest may differ from the worked number by.
constexpr double RoundingSlack = 1e-12;

class EndOfTurnRest : public ::testing::TestWithParam<RestCase> {};

// The gain is a hundredth of the eighty per cent mark times the share of the turn's speed left
// unspent. With 10 points left at speed 1 that is 0.176 * 10 = 1.76, which would take 17.5 to
// 19.26, so the cap of 17.6 decides. Speed 0 must give no rest at all, since the share would
// divide by it.
TEST_P(EndOfTurnRest, UnspentPointsHealTowardsEightyPercent) {
  const RestCase c = GetParam();
  Fighter f = wounded(c.hits, c.fitness, c.bleeding);
  f.Velocity = c.velocity;
  f.ActionPoints = c.unspent;
  RestAtEndOfTurn(f);
  EXPECT_NEAR(f.Hits, c.expected, c.slack) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, EndOfTurnRest,
                         ::testing::Values(
                             // 4 points of 7 at a hundredth of the 17.6 hits each: 0.704 / 7 more.
                             RestCase{"heals", 10, 0.57, 7, 4, false, 10.10057142857143,
                                      RoundingSlack},
                             RestCase{"already at eighty per cent", 17.6, 0.8, 7, 4, false, 17.6},
                             RestCase{"capped at eighty per cent", 17.5, 0.8, 1, 10, false, 17.6},
                             RestCase{"bleeding", 10, 0.57, 7, 4, true, 10},
                             RestCase{"no speed", 10, 0.57, 0, 4, false, 10}));

TEST(NextFighterChoice, SkipsFightersOffTheFieldOrLyingAndWraps) {
  test::Arena arena;
  Game& g = arena.g();
  // Rows count from 1, so with row 2 lying and row 3 off the field only 1, 4 and 5 can be chosen.
  for (int i = 0; i < 5; ++i) arena.add(2 * i, 0, i % 2 == 0);
  g.F(2).Status = Status::Lying;
  g.F(3).OnField = False;

  struct Case {
    Long from;
    Long expected;
  };
  // The search begins at the row after the current one. From 1 it passes 2 and 3 and takes 4; from
  // 5, and from 9, which is beyond the last row, it goes on at 1.
  for (const Case c : {Case{0, 1}, Case{1, 4}, Case{4, 5}, Case{5, 1}, Case{2, 4}, Case{9, 1}}) {
    g.CurrentFighter = c.from;
    EXPECT_EQ(ChooseNextFighter(g), c.expected) << "from " << c.from;
  }
}

TEST(NextFighterChoice, WithOneOfTwoLyingTheOtherGetsEveryTurn) {
  test::Arena arena;
  Game& g = arena.g();
  arena.add(0, 0, true);
  arena.add(2, 0, false);
  g.F(1).Status = Status::Lying;
  g.CurrentFighter = 0;
  for (int turn = 0; turn < 4; ++turn) {
    // From row 2 the search wraps to row 1, finds it lying and comes back to 2, so the current
    // fighter may follow itself.
    g.CurrentFighter = ChooseNextFighter(g);
    EXPECT_EQ(g.CurrentFighter, 2);
  }
}

// The search is bounded by the number of fighters, otherwise it would never end here. The row
// returned may therefore be one that cannot act, and with no fighters at all it is 0.
TEST(NextFighterChoice, StopsAfterEveryRowWhenNobodyQualifies) {
  test::Arena arena;
  Game& g = arena.g();
  for (int i = 0; i < 4; ++i) arena.add(2 * i, 0, true);
  for (Long n = 1; n <= 4; ++n) g.F(n).Status = Status::Lying;
  g.CurrentFighter = 0;
  EXPECT_EQ(ChooseNextFighter(g), 4);  // every row looked at once, the last one taken
  g.CurrentFighter = 2;
  EXPECT_EQ(ChooseNextFighter(g), 2);  // back at the start, taken whatever its state
  g.FighterCount = 0;
  g.CurrentFighter = 0;
  EXPECT_EQ(ChooseNextFighter(g), 0);
}

// The child holds back when the watched fighter is more than 3 away in X, on either side, and its
// Y is less than 2 above the child's. There is no limit the other way in Y, so (4, -18) still
// holds.
TEST(ChildRuleOfTheFifthEpisode, HoldsBackOnlyAChildWhileRowTenIsFarAndTwiceAtMost) {
  test::Arena arena;
  Game& g = arena.g();
  for (int i = 0; i < 10; ++i) arena.add(-20 + 4 * i, -10, true);
  Fighter& child = g.F(3);
  child.Age = 0;
  child.X = 0;
  child.Y = 0;
  Fighter& watched = g.F(StoryOf(Episode::CrowdBrawl).watchedByShyChild.row);

  // The cases sit on both sides of each limit: X 3 against -4 and 4, Y 1 against 2, one skipped
  // turn against two. The others change only the age or the episode from a case that holds.
  struct Case {
    Long episode;
    Long age;
    Long skipped;
    Long watchedX;
    Long watchedY;
    bool holds;
  };
  const Case cases[] = {
      {Episode::CrowdBrawl, 0, 0, 8, 0, true},      {Episode::CrowdBrawl, 0, 1, -4, 1, true},
      {Episode::CrowdBrawl, 0, 2, 8, 0, false},     {Episode::CrowdBrawl, 1, 0, 8, 0, false},
      {Episode::DesertSurvival, 0, 0, 8, 0, false}, {Episode::CrowdBrawl, 0, 0, 3, 0, false},
      {Episode::CrowdBrawl, 0, 0, -3, -5, false},   {Episode::CrowdBrawl, 0, 0, 8, 2, false},
      {Episode::CrowdBrawl, 0, 0, 4, -18, true},
  };
  for (const Case& c : cases) {
    child.X = 0;
    child.Y = 0;
    g.Episode = c.episode;
    child.Age = c.age;
    g.SkippedTurns = c.skipped;
    watched.X = c.watchedX;
    watched.Y = c.watchedY;
    EXPECT_EQ(ChildHoldsBack(g, 3), c.holds)
        << c.episode << " " << c.age << " " << c.skipped << " " << c.watchedX << " " << c.watchedY;
  }

  // A child or the watched fighter at the ends of the range: the comparisons hold as they would
  // with unbounded numbers.
  constexpr Long top = std::numeric_limits<Long>::max();
  constexpr Long bottom = std::numeric_limits<Long>::min();
  // Differences such as top - bottom do not fit in a Long, and an overflowing subtraction could
  // turn a far fighter into a near one. In the last case X is as far apart as it can be and Y
  // differs by 1, so the child still holds back.
  struct Far {
    Long childX, childY, watchedX, watchedY;
    bool holds;
  };
  const Far far[] = {
      {bottom, top, 0, 0, true},  {top, top, bottom, bottom, true},
      {0, bottom, 0, top, false}, {top, bottom, top, bottom, false},
      {bottom, 0, top, 1, true},
  };
  g.Episode = Episode::CrowdBrawl;
  child.Age = 0;
  g.SkippedTurns = 0;
  for (const Far& c : far) {
    child.X = c.childX;
    child.Y = c.childY;
    watched.X = c.watchedX;
    watched.Y = c.watchedY;
    EXPECT_EQ(ChildHoldsBack(g, 3), c.holds)
        << c.childX << " " << c.childY << " " << c.watchedX << " " << c.watchedY;
  }
}

}  // namespace
}  // namespace tv
