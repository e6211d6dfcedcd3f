// Deciding a fight: the standing fighters and rule breakers of both teams, a result recorded at
// most once, and a whole short fight driven only through moves and blows to its victory.
#include <gtest/gtest.h>

#include <algorithm>

#include "fight/FightEnd.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

// Checks when a fight gets its result and which one. A table of small teams goes straight to
// CheckFightEnd, while the last test reaches the decision through MoveFighter and PerformBlow
// alone. Victory and Defeat are meant for team Б, the rows with teamA false. The result is kept in
// the game's FightResult and is not decided again once set, so each table row gives the value both
// before and after the check.
struct Member {
  bool teamA;
  // The defaults describe a fighter who stands and has broken no rule, so a bare {A} or {B} in the
  // table is enough for one.
  bool onField = true;
  Long status = Status::Fighting;
  bool ruleBreaker = false;
};

struct EndCase {
  const char* what;
  std::vector<Member> fighters;
  Byte resultBefore;
  Byte result;
};

class FightEndTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(FightEndTable, DecidesFromStandingFightersAndRuleBreakers) {
  const EndCase& c = GetParam();
  FightStage stage;
  for (const Member& m : c.fighters) {
    // FighterCount is read before the new row is added, so the first fighter goes to x -20, the
    // next to -18, and no two share a cell.
    const Long n = stage.add({.x = -20 + 2 * stage.g().FighterCount, .y = -18, .teamA = m.teamA});
    stage.F(n).OnField = toBoolean(m.onField);
    stage.F(n).Status = m.status;
    stage.F(n).RuleBreaker = toBoolean(m.ruleBreaker);
  }
  stage.g().FightResult = c.resultBefore;
  CheckFightEnd(stage.g());
  EXPECT_EQ(stage.g().FightResult, c.result) << c.what;
  // A second look changes nothing.
  CheckFightEnd(stage.g());
  EXPECT_EQ(stage.g().FightResult, c.result) << c.what;
}

// These names let the rows below be read by team, since the first value of a Member is teamA.
constexpr bool A = true, B = false;

// Rule breaking is weighed before standing: if only team Б has a breaker on the field, the result
// is Defeat even when team Б alone still stands. If both teams have one, standing decides as
// usual, and a breaker in team А alone changes nothing. When both teams stand, or neither does,
// the result stays None. A lying breaker counts and one off the field does not, whereas standing
// needs a fighter to be on the field and not lying.
INSTANTIATE_TEST_SUITE_P(
    Cases, FightEndTable,
    ::testing::Values(EndCase{"only team Б stands",
                              {{A, true, Status::Lying}, {B}},
                              FightResult::None,
                              FightResult::Victory},
                      EndCase{"only team А stands",
                              {{A}, {B, true, Status::Lying}},
                              FightResult::None,
                              FightResult::Defeat},
                      EndCase{"both stand", {{A}, {B}}, FightResult::None, FightResult::None},
                      EndCase{"nobody stands",
                              {{A, true, Status::Lying}, {B, true, Status::Lying}},
                              FightResult::None,
                              FightResult::None},
                      EndCase{"no fighters at all", {}, FightResult::None, FightResult::None},
                      EndCase{"team Б wins with its own rule breaker alone",
                              {{A, true, Status::Lying}, {B, true, Status::Fighting, true}},
                              FightResult::None,
                              FightResult::Defeat},
                      EndCase{"team Б wins while both sides broke the rules",
                              {{A, true, Status::Lying, true}, {B, true, Status::Fighting, true}},
                              FightResult::None,
                              FightResult::Victory},
                      EndCase{"team Б broke the rules alone while both stand",
                              {{A}, {B}, {B, true, Status::Fighting, true}},
                              FightResult::None,
                              FightResult::Defeat},
                      EndCase{"a lying rule breaker still counts",
                              {{A}, {B}, {B, true, Status::Lying, true}},
                              FightResult::None,
                              FightResult::Defeat},
                      EndCase{"a rule breaker taken off the field does not",
                              {{A}, {B}, {B, false, Status::Fighting, true}},
                              FightResult::None,
                              FightResult::None},
                      EndCase{"team А broke the rules alone",
                              {{A, true, Status::Fighting, true}, {B}},
                              FightResult::None,
                              FightResult::None},
                      EndCase{"a fighter off the field does not stand",
                              {{A, false, Status::Fighting}, {B}},
                              FightResult::None,
                              FightResult::Victory},
                      EndCase{"a result is recorded once",
                              {{A, true, Status::Lying}, {B}},
                              FightResult::Neutral,
                              FightResult::Neutral}));

// Both conditions are needed. The first check leaves Status at its default, so a new Fighter must
// not start out as lying.
TEST(IsStanding, OnFieldAndNotLying) {
  Fighter f;
  f.OnField = True;
  EXPECT_TRUE(IsStanding(f));
  f.Status = Status::Lying;
  EXPECT_FALSE(IsStanding(f));
  f.Status = Status::Fighting;
  f.OnField = False;
  EXPECT_FALSE(IsStanding(f));
}

// Nothing here calls CheckFightEnd: the result has to come out of the blows themselves. The first
// two blows leave both fighters standing and the result at None, and the third one fells Пётр and
// decides the fight.
TEST(ShortFight, MovesAndBlowsUntilVictory) {
  FightStage stage;
  const Long ivan = stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0});
  const Long petr = stage.add({.name = "Пётр", .x = 6, .y = 0, .direction = 3, .teamA = true});
  // The numbers are handed out in this order, one row of the list to each blow. A draw added to or
  // removed from a blow shifts all the later ones, and the check that none remain shows that the
  // last blow used up its share.
  auto& rolls = stage.script({
      0, 0, 0.5, 0.5, 0,          // Иван: clean fist, 3 points of damage
      0, 0, 0, 0.5,               // Пётр misses
      0.5, 0, 0.5, 0.5, 0.45, 0,  // Иван: swinging fist, 17.2 points, Пётр nearly falls
  });
  Game& g = stage.g();

  // Two cells bring Иван from x 0 to x 4, next to Пётр at x 6. They already face each other, so no
  // turning is paid.
  MoveFighter(g, ivan, 4, 0, true);
  PerformBlow(g, ivan, petr, true);
  PerformBlow(g, petr, ivan, true);
  EXPECT_EQ(g.FightResult, FightResult::None);
  // Speed 4 is the strongest and dearest fist, 8 points against the 3 of the first blow.
  stage.F(ivan).BlowSpeed = 4;
  PerformBlow(g, ivan, petr, true);

  EXPECT_EQ(rolls.remaining(), 0u);
  // Пётр is the only fighter of team А, so his fall leaves just team Б standing.
  EXPECT_EQ(g.FightResult, FightResult::Victory);
  EXPECT_EQ(stage.F(petr).Status, Status::Lying);
  // The move took 4 points and the two fists 3 and 8. Иван ends with 6, one point more than his
  // own spending alone would leave.
  EXPECT_EQ(stage.F(ivan).ActionPoints, 20 - 4 - 3 - 8 + 1);
  EXPECT_EQ(stage.narration(),
            (std::vector<std::string>{
                "Иван успешно ударил противника:", "   это Пётр",
                "   попадание в незащищённое место", "   последствия: 3.0", "Пётр промахнулся",
                "Иван успешно ударил противника:", "   это Пётр", "   размашистый удар",
                "   попадание в незащищённое место", "   ему очень больно", "   последствия: 17.2",
                "   он упал на пол", "Пётр больше не в состоянии", "   продолжать этот бой"}));
  // The fallen fighter is redrawn lying, after the recoil.
  const auto& calls = stage.view.calls;
  // The search runs backwards, so it stops at the last recoil frame. Calling rfind with position 0
  // tests whether the text begins with the name.
  const auto lastFrame = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& c) {
    return c.rfind("UpdateCritterEx", 0) == 0;
  });
  // Still going backwards, only the calls made after that last frame are searched, and the plain
  // redraw of fighter 2 must be among them. A redraw before the recoil would not count.
  EXPECT_NE(std::find(calls.rbegin(), lastFrame, "UpdateCritter 2"), lastFrame);

  // Blows at the fallen are refused; the result stays.
  PerformBlow(g, ivan, petr, true);
  EXPECT_EQ(stage.protocol.lines.back(), "Иван не хочет бить лежачего");
  EXPECT_EQ(g.FightResult, FightResult::Victory);
}

}  // namespace
}  // namespace tv
