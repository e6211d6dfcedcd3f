// Points granted at a turn start, recovery at the start, rest at the end, the choice of the next
// fighter and the children's rule of the fifth episode.
#include <gtest/gtest.h>

#include <limits>

#include "battle/TurnBookkeeping.h"
#include "control/TestArena.h"
#include "core/EpisodeStory.h"
#include "core/EpisodeTables.h"

namespace tv {
namespace {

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
  f.SelfExam = 0;
  GrantActionPoints(f);
  EXPECT_EQ(f.ActionPoints, c.expected);
  EXPECT_EQ(f.SelfExam, -1);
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

Fighter wounded(double hits, double fitness) {
  Fighter f;
  f.BaseHits = 22;
  f.DangerDamage = 70;
  f.Hits = hits;
  f.Fitness = fitness;
  return f;
}

TEST(TurnStartRecovery, OnlyAStandingFighterThatDoesNotBleedRecoversTowardsHalfItsEndurance) {
  Fighter lowFitness = wounded(5, 0.28);  // 0.28 is not above 0.3
  RecoverAtTurnStart(lowFitness);
  EXPECT_EQ(lowFitness.Hits, 5);

  Fighter atThreshold = wounded(5, 0.3);
  RecoverAtTurnStart(atThreshold);
  EXPECT_EQ(atThreshold.Hits, 5);

  Fighter recovers = wounded(8, 0.45);
  RecoverAtTurnStart(recovers);
  EXPECT_DOUBLE_EQ(recovers.Hits, 8.11);

  Fighter bleeding = wounded(8, 0.45);
  bleeding.Bleeding() = True;
  RecoverAtTurnStart(bleeding);
  EXPECT_EQ(bleeding.Hits, 8);

  Fighter nearHalf = wounded(10.95, 0.6);
  RecoverAtTurnStart(nearHalf);
  EXPECT_EQ(nearHalf.Hits, 11);

  Fighter aboveHalf = wounded(12, 0.68);
  RecoverAtTurnStart(aboveHalf);
  EXPECT_EQ(aboveHalf.Hits, 12);
}

TEST(EndOfTurnRest, UnspentPointsHealTowardsEightyPercent) {
  Fighter f = wounded(10, 0.57);
  f.Velocity = 7;
  f.ActionPoints = 4;
  RestAtEndOfTurn(f);
  EXPECT_NEAR(f.Hits, 10 + 4 * 17.6 * 0.01 / 7, 1e-12);
  EXPECT_NEAR(f.Hits - 10, 0.1006, 1e-4);

  Fighter full = wounded(17.6, 0.8);
  full.Velocity = 7;
  full.ActionPoints = 4;
  RestAtEndOfTurn(full);
  EXPECT_EQ(full.Hits, 17.6);

  Fighter capped = wounded(17.5, 0.8);
  capped.Velocity = 1;
  capped.ActionPoints = 10;
  RestAtEndOfTurn(capped);
  EXPECT_DOUBLE_EQ(capped.Hits, 22 * 0.8);

  Fighter bleeding = wounded(10, 0.57);
  bleeding.Velocity = 7;
  bleeding.ActionPoints = 4;
  bleeding.Bleeding() = True;
  RestAtEndOfTurn(bleeding);
  EXPECT_EQ(bleeding.Hits, 10);

  Fighter noSpeed = wounded(10, 0.57);
  noSpeed.Velocity = 0;
  noSpeed.ActionPoints = 4;
  RestAtEndOfTurn(noSpeed);
  EXPECT_EQ(noSpeed.Hits, 10);
}

TEST(NextFighterChoice, SkipsFightersOffTheFieldOrLyingAndWraps) {
  test::Arena arena;
  Game& g = arena.g();
  for (int i = 0; i < 5; ++i) arena.add(2 * i, 0, i % 2 == 0);
  g.F(2).Status = Status::Lying;
  g.F(3).OnField = False;

  struct Case {
    Long from;
    Long expected;
  };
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
    g.CurrentFighter = ChooseNextFighter(g);
    EXPECT_EQ(g.CurrentFighter, 2);
  }
}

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

TEST(ChildRuleOfTheFifthEpisode, HoldsBackOnlyAChildWhileRowTenIsFarAndTwiceAtMost) {
  test::Arena arena;
  Game& g = arena.g();
  for (int i = 0; i < 10; ++i) arena.add(-20 + 4 * i, -10, true);
  Fighter& child = g.F(3);
  child.Age = 0;
  child.X = 0;
  child.Y = 0;
  Fighter& watched = g.F(StoryOf(Episode::CrowdBrawl).watchedByShyChild.row);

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
