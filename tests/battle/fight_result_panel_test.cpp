// What the panel of a decided fight says, and what its buttons and the stop of the fight do:
// - the outcome, how it came about, the figures and the way on, for each kind of end;
// - the chooser waits for the panel; "К эпизодам" and "Ещё раз" stop a running fight first,
//   and while the computer acts they wait for the end of its turn;
// - "Остаться" shows the field, and on a stopped fight leaves the compact strip;
// - "Конец боя" after a result the player has seen goes straight to the chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/FightFlow.h"
#include "battle/FightResultPanel.h"
#include "fight/FightResult.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::Arena;

long countOf(const std::vector<std::string>& calls, const std::string& call) {
  return std::count(calls.begin(), calls.end(), call);
}

struct PanelCase {
  const char* name;
  Byte result;
  EndingKind kind;
  FightFigures figures;
  std::string progress;
  ResultPanel expected;
};

const std::vector<ResultButton> allThree = {{"Ещё раз", ResultChoice::Again},
                                            {"К эпизодам", ResultChoice::Episodes},
                                            {"Остаться", ResultChoice::Stay}};

class PanelText : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelText, TellsTheOutcomeTheFiguresAndTheWayOn) {
  const PanelCase& c = GetParam();
  Game g;
  g.FightActive = true;
  g.FightResult = c.result;
  g.Ending.kind = c.kind;
  g.Ending.figures = c.figures;
  g.Ending.progress = c.progress;
  EXPECT_EQ(DescribeFightResult(g), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelText,
    ::testing::Values(
        PanelCase{"Victory",
                  FightResult::Victory,
                  EndingKind::Fighters,
                  {7, 4, 2, 14.5, 5.4},
                  "побед для следующего эпизода: 3 из 7 в последних 12 боях",
                  {"Победа",
                   {"Ходов: 7", "Ударов: нанесено 4, пропущено 2", "Урон: нанесено 15, получено 5",
                    "", "побед для следующего эпизода: 3 из 7 в последних 12 боях"},
                   allThree,
                   false}},
        PanelCase{"DefeatAfterTheLastEpisode",
                  FightResult::Defeat,
                  EndingKind::Fighters,
                  {2, 0, 3, 0, 21.49},
                  "",
                  {"Поражение",
                   {"Ходов: 2", "Ударов: нанесено 0, пропущено 3", "Урон: нанесено 0, получено 21"},
                   allThree,
                   false}},
        PanelCase{
            "LightOut",
            FightResult::Neutral,
            EndingKind::LightOut,
            {1, 0, 0, 0, 0},
            "эпизод открыт: 2. Встреча в парке",
            {"Ничья",
             {"Свет погас, и вы скрылись в темноте", "Ходов: 1", "Ударов: нанесено 0, пропущено 0",
              "Урон: нанесено 0, получено 0", "", "эпизод открыт: 2. Встреча в парке"},
             allThree,
             false}},
        PanelCase{"Escape",
                  FightResult::Neutral,
                  EndingKind::Escape,
                  {3, 1, 1, 2, 2},
                  "",
                  {"Ничья",
                   {"Вы выбрались из парка через ворота", "Ходов: 3",
                    "Ударов: нанесено 1, пропущено 1", "Урон: нанесено 2, получено 2"},
                   allThree,
                   false}},
        // A damaged situation's hits can be beyond any integer.
        PanelCase{"HitsNoIntegerHolds",
                  FightResult::Victory,
                  EndingKind::Fighters,
                  {1, 1, 1, std::numeric_limits<double>::infinity(), 1e20},
                  "",
                  {"Победа",
                   {"Ходов: 1", "Ударов: нанесено 1, пропущено 1",
                    "Урон: нанесено inf, получено 100000000000000000000"},
                   allThree,
                   false}},
        PanelCase{"HiddenUnfound",
                  FightResult::Neutral,
                  EndingKind::HiddenUnfound,
                  {},
                  "",
                  {"Ничья",
                   {"Затаившийся боец так и не выдал себя", "Ходов: 0",
                    "Ударов: нанесено 0, пропущено 0", "Урон: нанесено 0, получено 0"},
                   allThree,
                   false}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fight between the player's fighter and a computer one, started and waiting for the player.
struct DecidedFight {
  DecidedFight() {
    arena.add(-16, -12, false, true);
    arena.add(10, 10, true, false);
    StartStopToggle(g);
  }
  // The result as a blow records it, and the end of the action that decided it.
  void decide(Byte result, const char* letter) {
    g.FightResult = result;
    RecordResult(g, letter);
    AfterAction(g);
  }
  Arena arena;
  Game& g = arena.g();
  std::vector<std::string>& calls = arena.view.calls;
};

TEST(ResultPanel, ShowsAtTheEndOfTheActionThatDecidedAndOnlyOnce) {
  DecidedFight f;
  f.g.FightResult = FightResult::Victory;
  RecordResult(f.g, "V");
  EXPECT_TRUE(f.arena.view.callsStartingWith("ShowFightResult").empty());
  AfterAction(f.g);
  AfterAction(f.g);
  EXPECT_EQ(f.arena.view.callsStartingWith("ShowFightResult"),
            std::vector<std::string>{"ShowFightResult Победа"});
  EXPECT_TRUE(f.g.FightActive);
}

TEST(ResultPanel, GoingBackToTheEpisodesStopsTheFightThenAsksForTheChooser) {
  DecidedFight f;
  f.decide(1, "V");
  ResultPanelPress(f.g, ResultChoice::Episodes);
  EXPECT_FALSE(f.g.FightActive);
  EXPECT_EQ(countOf(f.calls, "SnapshotFight"), 1);  // the stop's snapshot
  EXPECT_EQ(f.calls.back(), "RequestChooser");
  EXPECT_FALSE(f.arena.view.panelVisible);
  EXPECT_EQ(countOf(f.calls, "RequestEpisodeAgain"), 0);
}

TEST(ResultPanel, GoingAgainAsksForTheSameEpisodeWithoutTheChooser) {
  DecidedFight f;
  f.decide(3, "D");
  ResultPanelPress(f.g, ResultChoice::Again);
  EXPECT_FALSE(f.g.FightActive);
  EXPECT_EQ(f.calls.back(), "RequestEpisodeAgain");
  EXPECT_EQ(countOf(f.calls, "RequestChooser"), 0);
}

TEST(ResultPanel, WhileTheComputerActsLeavingWaitsForTheEndOfItsTurn) {
  DecidedFight f;
  f.decide(3, "D");
  f.g.Busy = true;  // a press that arrives during a wait of the computer's turn
  ResultPanelPress(f.g, ResultChoice::Episodes);
  EXPECT_TRUE(f.g.FightActive);
  EXPECT_EQ(countOf(f.calls, "RequestChooser"), 0);
  // The turn ends; the rotation stops the fight before the next one begins.
  f.g.Busy = false;
  const long turnsBefore =
      static_cast<long>(f.arena.view.callsStartingWith("ShowTurnFighter").size());
  EndOfTurn(f.g);
  EXPECT_FALSE(f.g.FightActive);
  EXPECT_EQ(countOf(f.calls, "RequestChooser"), 1);
  // The computer's turn was played out, and no other began.
  EXPECT_EQ(static_cast<long>(f.arena.view.callsStartingWith("ShowTurnFighter").size()),
            turnsBefore + 1);
}

TEST(ResultPanel, StayingShowsTheFieldAndEndingTheFightThenGoesToTheChooser) {
  DecidedFight f;
  f.decide(1, "V");
  ResultPanelPress(f.g, ResultChoice::Stay);
  EXPECT_FALSE(f.arena.view.panelVisible);
  EXPECT_TRUE(f.g.FightActive);
  StartStopToggle(f.g, true);  // "Конец боя"
  EXPECT_FALSE(f.g.FightActive);
  EXPECT_EQ(f.calls.back(), "RequestChooser");
  EXPECT_EQ(f.arena.view.callsStartingWith("ShowFightResult").size(), 1u);
}

TEST(ResultPanel, WhenTheRulesStopTheFightOfAPlayerWhoStayedThePanelComesBack) {
  DecidedFight f;
  f.decide(3, "D");
  ResultPanelPress(f.g, ResultChoice::Stay);
  StartStopToggle(f.g);  // the computer's turns ran out
  EXPECT_TRUE(f.arena.view.panelVisible);
  EXPECT_EQ(f.calls.back(), "ShowFightResult Поражение");
  EXPECT_EQ(countOf(f.calls, "RequestChooser"), 0);
}

TEST(ResultPanel, StayingOnAStoppedFightLeavesTheStripWithTheTwoWaysOn) {
  DecidedFight f;
  f.decide(2, "N");
  StartStopToggle(f.g);
  ResultPanelPress(f.g, ResultChoice::Stay);
  EXPECT_TRUE(f.arena.view.panelVisible);
  EXPECT_EQ(f.calls.back(), "ShowFightResult Ничья compact");
  EXPECT_TRUE(f.arena.view.shownPanel.lines.empty());
  EXPECT_EQ(f.arena.view.shownPanel.buttons,
            (std::vector<ResultButton>{{"Ещё раз", ResultChoice::Again},
                                       {"К эпизодам", ResultChoice::Episodes}}));
  ResultPanelPress(f.g, ResultChoice::Again);
  EXPECT_EQ(f.calls.back(), "RequestEpisodeAgain");
  EXPECT_FALSE(f.arena.view.panelVisible);
}

TEST(ResultPanel, ANewFightForgetsThePanelAndItsFigures) {
  DecidedFight f;
  f.g.Ending.figures.turns = 5;
  f.decide(1, "V");
  StartStopToggle(f.g);
  f.g.FightResult = FightResult::None;
  StartStopToggle(f.g);  // the next fight
  EXPECT_FALSE(f.arena.view.panelVisible);
  EXPECT_EQ(f.g.Ending.figures.turns, 1);  // this fight's first turn of the player
  EXPECT_FALSE(f.g.Ending.owed);
}

TEST(ResultPanel, PressesWithoutAResultOrWhileTheChooserIsUpDoNothing) {
  DecidedFight f;
  ResultPanelPress(f.g, ResultChoice::Episodes);
  EXPECT_TRUE(f.g.FightActive);
  f.decide(1, "V");
  f.g.Screen.ChooserOpen = true;
  ResultPanelPress(f.g, ResultChoice::Episodes);
  EXPECT_TRUE(f.g.FightActive);
  EXPECT_EQ(countOf(f.calls, "RequestChooser"), 0);
}

}  // namespace
}  // namespace tv
