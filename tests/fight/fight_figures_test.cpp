// The figures a decided fight is told with: blows that land each way and the damage they do,
// counted for real blows only (never in the computer's trial runs, nor once the fight has its
// result), and the player's turns. Whole blows with every roll pinned show that counting draws
// no number and changes nothing the blow does.
#include <gtest/gtest.h>

#include "fight/FightFigures.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

struct BlowCountCase {
  const char* name;
  bool attackerInTeamA;
  bool targetInTeamA;
  bool hit;
  bool show;
  bool liveOutput;
  Byte result;
  FightFigures expected;
};

class BlowCount : public ::testing::TestWithParam<BlowCountCase> {};

TEST_P(BlowCount, CountsOnlyRealBlowsBetweenTheSidesBeforeTheResult) {
  const BlowCountCase& c = GetParam();
  FightStage stage;
  stage.add({.teamA = c.attackerInTeamA});
  stage.add({.x = 2, .teamA = c.targetInTeamA});
  stage.g().LiveOutput = c.liveOutput;
  stage.g().FightResult = c.result;
  CountBlow(stage.g(), 1, 2, c.hit, 2.5, c.show);
  EXPECT_EQ(stage.g().Ending.figures, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlowCount,
    ::testing::Values(
        BlowCountCase{
            "OursLands", false, true, true, true, true, FightResult::None, {0, 1, 0, 2.5, 0}},
        BlowCountCase{
            "TheirsLands", true, false, true, true, true, FightResult::None, {0, 0, 1, 0, 2.5}},
        BlowCountCase{"AMissIsNoBlowLanded", false, true, false, true, true, FightResult::None, {}},
        BlowCountCase{"ATrialRun", false, true, true, false, true, FightResult::None, {}},
        BlowCountCase{"OutputOff", true, false, true, true, false, FightResult::None, {}},
        BlowCountCase{"AfterTheResult", false, true, true, true, true, FightResult::Victory, {}},
        BlowCountCase{"AmongOurselves", false, false, true, true, true, FightResult::None, {}},
        BlowCountCase{"AmongTheirs", true, true, true, true, true, FightResult::None, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TurnCount, CountsThePlayersTurnsUntilTheResult) {
  FightStage stage;
  const Long player = stage.add({.human = true});
  const Long computer = stage.add({.x = 2, .teamA = true});
  CountTurn(stage.g(), player);
  CountTurn(stage.g(), computer);
  CountTurn(stage.g(), player);
  EXPECT_EQ(stage.g().Ending.figures.turns, 2);
  stage.g().FightResult = FightResult::Defeat;
  CountTurn(stage.g(), player);
  EXPECT_EQ(stage.g().Ending.figures.turns, 2);
}

struct ScriptedCountCase {
  const char* name;
  std::vector<double> rolls;  // the exact draws of the blow
  bool show;
  double hitsLost;  // by the target
  Long landed;
  double damage;  // counted
};

class ScriptedCount : public ::testing::TestWithParam<ScriptedCountCase> {};

// Иван (ours) strikes Пётр (theirs) with every roll pinned: one draw too many would fail.
TEST_P(ScriptedCount, AWholeBlowIsCountedWithTheDamageItDid) {
  const ScriptedCountCase& c = GetParam();
  FightStage stage;
  stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0});
  stage.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
  auto& rolls = stage.script(c.rolls);
  const double before = stage.F(2).Hits;
  PerformBlow(stage.g(), 1, 2, c.show);
  EXPECT_EQ(rolls.remaining(), 0u);
  const FightFigures& f = stage.g().Ending.figures;
  EXPECT_EQ(f.blowsLanded, c.landed);
  EXPECT_DOUBLE_EQ(f.damageDealt, c.damage);
  EXPECT_DOUBLE_EQ(before - stage.F(2).Hits, c.hitsLost);
  EXPECT_EQ(f.blowsTaken, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptedCount,
    ::testing::Values(ScriptedCountCase{"CleanFist", {0, 0, 0.5, 0.5, 0}, true, 3, 1, 3},
                      ScriptedCountCase{"HarmlessPartialFist", {0, 0.5, 0.9, 0.1}, true, 0, 1, 0},
                      ScriptedCountCase{"Miss", {0, 0, 0, 0.5}, true, 0, 0, 0},
                      // The same blow in a trial run hurts the row as much and counts nothing.
                      ScriptedCountCase{
                          "CleanFistTriedByTheComputer", {0, 0, 0.5, 0.5, 0}, false, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
