// The novice player: whom it goes for, the way it walks (straight, round a wall, never out through
// the park's gate), facing the enemy, the blow it picks (expected damage, the rules, what it can
// pay for, the punch at the ordinary speed, never the surface's action), its estimate leaving the
// table alone and not counting on surprise, and who it plays in a headless fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fight/BlowCatalogue.h"
#include "fight/CurrentCharacteristics.h"
#include "situations/HeadlessFight.h"
#include "situations/NovicePlayer.h"
#include "situations/SituationFile.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::Arena;

// Fighter n takes its turn now with the given points.
void giveTurn(Game& g, Long n, Long points) {
  g.FightActive = true;
  g.CurrentFighter = n;
  g.F(n).ActionPoints = points;
}

bool adjacent(const Fighter& a, const Fighter& b) {
  const double v = DirectionTo(b.X - a.X, b.Y - a.Y);
  return v >= 0 && v < 6;
}

TEST(NoviceTarget, IsTheNearestStandingEnemyInSight) {
  Arena arena;
  Game& g = arena.g();
  const Long me = arena.add(0, 0, false);
  arena.add(2, 0, false);                  // an ally, nearer than anybody
  const Long far = arena.add(6, 0, true);  // three cells
  const Long lying = arena.add(-4, 0, true);
  const Long away = arena.add(0, 4, true);
  const Long hidden = arena.add(2, 2, true);
  const Long near = arena.add(4, 0, true);  // two cells
  const Long alsoNear = arena.add(-2, 2, true);
  g.F(lying).Status = Status::Lying;
  g.F(lying).Hits = 1;
  RecomputeCurrent(g, lying);
  g.F(away).OnField = False;
  g.HiddenFighter = hidden;

  EXPECT_EQ(NoviceTarget(g, me), near);  // the lower row of two equally near
  g.F(near).Hits = 1;
  RecomputeCurrent(g, near);
  EXPECT_EQ(NoviceTarget(g, me), alsoNear);
  g.F(alsoNear).OnField = False;
  EXPECT_EQ(NoviceTarget(g, me), far);
  g.F(far).TeamA = False;
  EXPECT_EQ(NoviceTarget(g, me), 0);
}

TEST(NovicePlayer, WalksStraightTowardsTheEnemyAsFarAsItsPointsGo) {
  Arena arena;
  Game& g = arena.g();
  const Long me = arena.add(-10, 0, false, true, 0);
  arena.add(10, 0, true, false, 3);
  giveTurn(g, me, 8);
  PlayNoviceTurn(g);
  // Five cells in a line cost 8 in movement class 1; no cheaper move comes closer.
  EXPECT_EQ(g.F(me).X, 0);
  EXPECT_EQ(g.F(me).Y, 0);
  EXPECT_EQ(g.F(me).ActionPoints, 0);
  EXPECT_TRUE(arena.protocol.lines.empty());
}

TEST(NovicePlayer, GoesRoundAWallOfItsOwnSideTurnAfterTurn) {
  Arena arena;
  Game& g = arena.g();
  const Long me = arena.add(-8, 0, false, true, 0);
  for (Long y = -4; y <= 4; y += 2) arena.add(-4, y, false);
  const Long enemy = arena.add(0, 0, true, false, 3);
  int turns = 0;
  while (!adjacent(g.F(me), g.F(enemy)) && turns < 5) {
    giveTurn(g, me, 8);
    PlayNoviceTurn(g);
    ++turns;
    ASSERT_NE(g.F(me).X, -4) << "walked into the wall";
  }
  EXPECT_TRUE(adjacent(g.F(me), g.F(enemy)));
  EXPECT_LE(turns, 3);
}

TEST(NovicePlayer, NeverLeavesThroughTheParkGate) {
  Arena arena;  // the park: its gate is the cell (20, -18)
  Game& g = arena.g();
  const Long me = arena.add(16, -18, false, true, 0);
  arena.add(19, -17, false);
  arena.add(20, -16, false);
  arena.add(21, -17, true, false, 3);  // its one free neighbour is the gate
  giveTurn(g, me, 8);
  PlayNoviceTurn(g);
  EXPECT_FALSE(g.F(me).X == 20 && g.F(me).Y == -18);
  EXPECT_EQ(g.FightResult, FightResult::None);
  EXPECT_EQ(g.F(me).X, 18);  // as near as it gets without the gate
}

TEST(NovicePlayer, StepsUpTurnsToFaceTheEnemyAndStrikesUntilItCannotPay) {
  Arena arena;
  Game& g = arena.g();
  const Long me = arena.add(0, 0, false, true, 0);
  const Long enemy = arena.add(-4, 0, true, false, 0);
  giveTurn(g, me, 20);
  PlayNoviceTurn(g);
  // The jump to (-3, -1) costs 3 and keeps the facing; two sixths to face the enemy cost 2.
  EXPECT_EQ(g.F(me).X, -3);
  EXPECT_EQ(g.F(me).Y, -1);
  EXPECT_EQ(g.F(me).Direction, 2);
  EXPECT_LT(g.F(me).ActionPoints, 3);  // the cheapest blow costs 3
  EXPECT_TRUE(
      std::any_of(arena.protocol.lines.begin(), arena.protocol.lines.end(),
                  [&](const std::string& l) { return l.find("это ") != std::string::npos; }))
      << "no blow was struck";
  EXPECT_LE(g.F(enemy).Hits, g.F(enemy).BaseHits);
}

struct BlowCase {
  const char* what;
  bool pushes, palms, kicks;
  bool knife;
  Long points;
  std::vector<Long> expected;  // the last blow the novice struck is one of these
};

void PrintTo(const BlowCase& c, std::ostream* os) {
  *os << c.what;
}

class NoviceBlow : public ::testing::TestWithParam<BlowCase> {};

TEST_P(NoviceBlow, IsTheStrongestItMayAndCanPayFor) {
  const BlowCase& c = GetParam();
  for (const Long surface : {0L, 1L, 2L, 3L}) {
    Arena arena(7);
    Game& g = arena.g();
    g.Surface = surface;
    g.Rules[Rule::Push] = c.pushes;
    g.Rules[Rule::Palm] = c.palms;
    g.Rules[Rule::Kick] = c.kicks;
    const Long me = arena.add(0, 0, false, true, 0);
    arena.add(2, 0, true, false, 3);
    if (c.knife) {
      g.F(me).HasKnife() = 1;
      RecomputeCurrent(g, me);
    }
    // Left selected from before: the surface's action at the swinging speed.
    g.F(me).BlowType = SurfaceAction;
    g.F(me).BlowSpeed = 4;
    giveTurn(g, me, c.points);
    PlayNoviceTurn(g);
    const Fighter& f = g.F(me);
    EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), f.BlowType), c.expected.end())
        << c.what << " on surface " << surface << ": blow type " << f.BlowType;
    EXPECT_EQ(f.BlowSpeed, 2) << c.what;
    EXPECT_FALSE(f.StoneUsed()) << c.what;
    EXPECT_LT(f.ActionPoints, c.points) << c.what << ": nothing was struck";
  }
}

// The default personage kicks with twice the strength of its punch.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoviceBlow,
    ::testing::Values(
        BlowCase{"the kick, strongest of all", true, true, true, false, 7, {KickBlow}},
        BlowCase{"no kick without points for it", true, true, true, false, 4, {Punch, Palm, Push}},
        BlowCase{
            "no kick where kicks are forbidden", true, true, false, false, 7, {Punch, Palm, Push}},
        BlowCase{"the knife", true, true, false, true, 4, {Palm}},
        BlowCase{"only the punch is allowed", false, false, false, true, 20, {Punch}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ExpectedDamage, LeavesTheRowsAloneAndDoesNotCountOnSurprise) {
  const auto expected = [](bool experienced, Long blow) {
    Arena arena(21);
    Game& g = arena.g();
    const Long me = arena.add(0, 0, false, true, 0);
    const Long enemy = arena.add(2, 0, true, false, 3);
    g.F(me).BlowType = blow;
    if (experienced) {
      g.F(enemy).PunchSeen = g.F(enemy).PalmSeen = g.F(enemy).PushKickSeen = True;
    }
    const Fighter meBefore = g.F(me), enemyBefore = g.F(enemy);
    const double damage = ExpectedDamage(g, me, enemy);
    EXPECT_TRUE(test::sameBits(g.F(me), meBefore));
    EXPECT_TRUE(test::sameBits(g.F(enemy), enemyBefore));
    EXPECT_TRUE(g.LiveOutput);
    EXPECT_TRUE(arena.protocol.lines.empty());
    return damage;
  };
  for (const Long blow : {Palm, Push, KickBlow}) {
    EXPECT_EQ(expected(false, blow), expected(true, blow)) << "blow " << blow;
  }
  EXPECT_GT(expected(false, KickBlow), expected(false, Punch));
  EXPECT_GT(expected(false, Punch), 0);
}

struct HandOverCase {
  TeamPlayer teamA, teamB;
  std::vector<bool> human;  // rows 1..5 afterwards
};

TEST(HandOverFighters, GivesTheNoviceThePlayersFightersOrTheWholeTeam) {
  // Rows: 1 team Б marked human, 2 team Б, 3 team A, 4 team A, 5 team Б marked human off the
  // field.
  const std::vector<HandOverCase> cases = {
      {TeamPlayer::Computer, TeamPlayer::Computer, {false, false, false, false, false}},
      {TeamPlayer::Computer, TeamPlayer::Novice, {true, false, false, false, true}},
      {TeamPlayer::Novice, TeamPlayer::Computer, {false, false, true, true, false}},
      {TeamPlayer::Novice, TeamPlayer::Novice, {true, false, true, true, true}},
  };
  for (const HandOverCase& c : cases) {
    Arena arena;
    Game& g = arena.g();
    arena.add(0, 0, false, true);
    arena.add(-2, 0, false);
    arena.add(4, 0, true);
    arena.add(6, 0, true);
    arena.add(-6, 0, false, true);
    g.F(5).OnField = False;
    HandOverFighters(g, c.teamA, c.teamB);
    for (Long n = 1; n <= 5; ++n) {
      EXPECT_EQ(isTrue(g.F(n).Human), c.human[static_cast<std::size_t>(n - 1)])
          << TeamPlayerName(c.teamA) << " / " << TeamPlayerName(c.teamB) << ", row " << n;
    }
  }
  // A team whose player's fighters are all gone from the field is played whole.
  Arena arena;
  arena.add(0, 0, false);
  arena.add(-2, 0, false, true);
  arena.g().F(2).OnField = False;
  HandOverFighters(arena.g(), TeamPlayer::Computer, TeamPlayer::Novice);
  EXPECT_TRUE(isTrue(arena.g().F(1).Human));
}

std::filesystem::path writeDuel(Arena& arena, bool enemies) {
  arena.add(-6, 0, false, true, 0);
  arena.add(6, 0, enemies, false, 3);
  const std::filesystem::path path = arena.folder / "duel.bxs";
  EXPECT_TRUE(WriteSituation(arena.g(), path));
  return path;
}

TEST(HeadlessNoviceFights, PlayToAResultTheSameWayForTheSameSeeds) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeDuel(arena, true);
  options.episode = 1;
  options.fights = 4;
  options.seed = 3;
  options.teamB = TeamPlayer::Novice;
  for (const TeamPlayer a : {TeamPlayer::Computer, TeamPlayer::Novice}) {
    options.teamA = a;
    std::vector<HeadlessFight> first, second;
    options.onFight = [&](const HeadlessFight& f) { first.push_back(f); };
    const HeadlessRunResult result = RunHeadlessFights(options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.victories + result.defeats, 4) << TeamPlayerName(a);
    options.threads = 2;
    options.onFight = [&](const HeadlessFight& f) { second.push_back(f); };
    ASSERT_TRUE(RunHeadlessFights(options).ok);
    options.threads = 1;
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(first[i].protocol, second[i].protocol) << i;
      EXPECT_EQ(first[i].protocol.back(), "Бой закончен");
    }
  }
}

TEST(HeadlessNoviceFights, StopAtTheTurnLimitWhenNobodyCanFight) {
  Arena arena;
  HeadlessRunOptions options;
  options.situation = writeDuel(arena, false);
  options.teamB = TeamPlayer::Novice;
  options.turnLimit = 9;
  const HeadlessRunResult result = RunHeadlessFights(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.noResult, 1);
}

}  // namespace
}  // namespace tv
