// The battle screen's entry points as the window calls them: "Создать" with its wait for a cell
// and the fighter it makes, "Выход", the start/stop button, the end of turn from a button, a
// key, the middle button, the panel and a spent turn, the surface list with its background,
// and the end of the picture loading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleScreenEvents.h"
#include "battle/BattlefieldDrawing.h"
#include "core/EpisodeTables.h"
#include "core/Geometry.h"
#include "fight/BlowCatalogue.h"
#include "support/FightFixture.h"
#include "support/SpriteMaskSetup.h"

namespace tv {
namespace {

using test::FightStage;
using Calls = std::vector<std::string>;

// --- "Создать" ---

class CreateCommand : public ::testing::Test {
 protected:
  // With no fight active the third button means "Создать". The same call ends the current turn
  // once a fight is running, so the flag has to be cleared before any test here presses it.
  CreateCommand() {
    g().FightActive = false;
    test::PaintAllMasksSolid(g().Screen.Masks);
  }
  Game& g() { return stage.g(); }
  // The player's next press on the battlefield lands at (x, y).
  void clickAt(double x, double y) {
    // The press is delivered from inside the view's wait, while the command is still on the stack,
    // so clickAt has to be set up before Command3Click. A press sent after the command returned
    // would no longer be answering its wait.
    stage.view.onWaitForEvents = [this, x, y] { OnFormMouseDown(g(), MouseButton::Left, x, y); };
  }
  Calls& calls() { return stage.view.calls; }

  FightStage stage;
};

// In an empty table the new fighter is the player's own: human and not in team A. Pixel 350 is
// column 2, since column 0 is at 320 and each column takes 15 pixels: (350 - 320) / 15 = 2.
TEST_F(CreateCommand, TheFirstFighterIsThePlayersOwnInTeamB) {
  stage.script({0.7});
  clickAt(350, 190);
  Command3Click(g());
  ASSERT_EQ(g().FighterCount, 1);
  const Fighter& f = g().F(1);
  EXPECT_TRUE(isTrue(f.OnField));
  EXPECT_TRUE(isTrue(f.Human));
  EXPECT_FALSE(isTrue(f.TeamA));
  EXPECT_EQ(f.X, 2);
  EXPECT_EQ(f.Y, 0);
  EXPECT_EQ(f.Direction, 4);  // Int(0.7 x 6)
  EXPECT_EQ(f.Hits, 22);
  // Each of the eight Cyrillic letters takes two bytes in UTF-8, hence 16. Just the start of the
  // name is compared, so whatever follows it is not pinned here.
  EXPECT_EQ(f.nameUtf8().substr(0, 16), "Персонаж");
  EXPECT_FALSE(g().Screen.MoveMode);
  EXPECT_EQ(g().Occupancy.at(2, 0), 1);
  // The list is compared whole, so it also fixes the order: the pictures are created and updated,
  // then stacked, and the fighter is made visible last.
  EXPECT_EQ(calls(), (Calls{"WaitForEvents", "CreateCritter 1", "UpdateCritter 1", "ZOrders",
                            "SetCritterVisible 1 1"}));
}

// Row 0 is the template, not a fighter, so FighterCount does not include it. The copy gets full
// health from BaseHits (30, not the 3 left in Hits) and stands up, but keeps other values such as
// the 9 action points.
TEST_F(CreateCommand, TheNextOnesAreHealedCopiesOfTheTemplate) {
  // One fighter already in the table takes the command out of the first-fighter case, so the new
  // one joins team A and is not human.
  stage.add({.human = true});
  Fighter& model = g().F(0);
  model.setNameUtf8("Образец");
  model.BaseHits = 30;
  model.Hits = 3;
  model.Status = Status::Lying;
  model.ActionPoints = 9;
  // The highest direction comes from a draw just under one: Int(0.9999 x 6) = Int(5.9994) = 5, so
  // the result stays within 0 to 5.
  stage.script({0.9999});
  clickAt(380, 190);
  Command3Click(g());
  ASSERT_EQ(g().FighterCount, 2);
  const Fighter& f = g().F(2);
  EXPECT_TRUE(isTrue(f.TeamA));
  EXPECT_FALSE(isTrue(f.Human));
  EXPECT_EQ(f.Direction, 5);
  EXPECT_EQ(f.Hits, 30);
  EXPECT_EQ(f.Status, Status::Fighting);
  EXPECT_EQ(f.ActionPoints, 9);
  EXPECT_EQ(f.X, 4);
  EXPECT_EQ(f.nameUtf8().substr(0, 14), "Образец");
  EXPECT_EQ(g().F(0).Hits, 3);  // the template itself stays as it is
}

// The coordinates are pixels of the press, not a cell. The episode matters because it decides
// which cells are blocked.
struct RefusedCell {
  const char* name;
  double x, y;
  Long episode;
};

// Deriving from CreateCommand gives every case a fresh stage along with the wait handler and the
// recorded calls.
class RefusedCells : public CreateCommand, public ::testing::WithParamInterface<RefusedCell> {};

// A refused cell still uses up the wait: WaitForEvents is recorded, move mode is left and nothing
// follows. The player has to press the button again to try another cell.
TEST_P(RefusedCells, CreateNobody) {
  const RefusedCell& c = GetParam();
  g().Episode = c.episode;
  stage.add({.x = 4, .y = 0});
  const Long lying = stage.add({.x = 6, .y = 0});
  g().F(lying).Status = Status::Lying;
  stage.script({});
  clickAt(c.x, c.y);
  Command3Click(g());
  EXPECT_EQ(g().FighterCount, 2);
  EXPECT_FALSE(g().Screen.MoveMode);
  EXPECT_EQ(calls(), (Calls{"WaitForEvents"}));
}

// By the 15-pixel columns, 380 is column 4 and 410 is column 6, where the test puts its two
// fighters. Pixel 320 is the centre cell (0, 0), which lies in the first episode's blocked area. A
// lying fighter holds its cell just as a standing one does.
INSTANTIATE_TEST_SUITE_P(
    BattleScreen, RefusedCells,
    ::testing::Values(RefusedCell{"AStandingFightersCell", 380, 190, Episode::DesertSurvival},
                      RefusedCell{"ALyingFightersCell", 410, 190, Episode::DesertSurvival},
                      RefusedCell{"ABlockedCellOfTheFirstEpisode", 320, 190, Episode::FirstContact},
                      RefusedCell{"OffTheField", 320, 0, Episode::DesertSurvival}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid still has the fighter at (0, 0) and shows (4, 0) as free, so the grid as it was left is
// not enough to judge the cell. The fighters' own coordinates have to count as well.
TEST_F(CreateCommand, ACellAFighterWasMovedOntoByHandIsTaken) {
  const Long n = stage.add({.x = 0, .y = 0});
  g().F(n).X = 4;  // moved without a rebuild of the grid
  stage.script({});
  clickAt(380, 190);
  Command3Click(g());
  EXPECT_EQ(g().FighterCount, 1);
}

// Here the refusal comes before the wait, unlike that of a bad cell: no call is recorded at all. A
// count of 1000 is a full table. Each case sets all three fields, so nothing carries over from the
// one before and each reason is tried alone.
TEST_F(CreateCommand, IsRefusedWithAFullTableWhileBusyOrWithTheChooserUp) {
  struct Case {
    Long count;
    bool busy, chooser;
  };
  for (const Case& c : {Case{1000, false, false}, Case{0, true, false}, Case{0, false, true}}) {
    g().FighterCount = c.count;
    g().Busy = c.busy;
    g().Screen.ChooserOpen = c.chooser;
    Command3Click(g());  // no wait is begun: the recording view would throw
    EXPECT_EQ(g().FighterCount, c.count);
    EXPECT_FALSE(g().Screen.MoveMode);
    EXPECT_TRUE(calls().empty());
  }
}

// --- ending turns ---

class TurnEnding : public ::testing::Test {
 protected:
  // The stage starts with a fight active, so Command3Click ends turns here. Both fighters are
  // human, so the turn that follows waits for a player and the tests can see it resting with the
  // second.
  TurnEnding() {
    test::PaintAllMasksSolid(g().Screen.Masks);
    first = stage.add({.human = true});
    second = stage.add({.x = 6, .teamA = true, .human = true});
    g().CurrentFighter = first;
    stage.script({});
  }
  Game& g() { return stage.g(); }
  // A turn counts as ended when the second fighter has become the current one. A test that ends
  // several turns must set CurrentFighter back to first in between, or the next check would pass
  // on the old result.
  bool turnEnded() const { return stage.game->CurrentFighter == second; }

  FightStage stage;
  Long first = 0, second = 0;
};

// Z and Я share a key on the Latin and Russian layouts, so the key works whichever layout is on,
// in either letter case. The snapshot is checked before the keys are tried, so its single entry
// belongs to the button's turn end.
TEST_F(TurnEnding, TheEndOfTurnButtonKeyAndMiddleButtonEndTheTurn) {
  Command3Click(g());
  EXPECT_TRUE(turnEnded());
  EXPECT_EQ(stage.view.callsStartingWith("SnapshotFight"), (Calls{"SnapshotFight"}));
  for (char32_t key : {U'z', U'Я'}) {
    g().CurrentFighter = first;
    OnKeyPress(g(), key);
    EXPECT_TRUE(turnEnded()) << static_cast<long>(key);
  }
  g().CurrentFighter = first;
  OnFormMouseDown(g(), MouseButton::Middle, 100, 100);
  EXPECT_TRUE(turnEnded());
}

// All three ways are tried in a row without a reset, which works because none of them may move the
// turn on.
TEST_F(TurnEnding, NothingEndsTheTurnWhileTheChooserIsUp) {
  g().Screen.ChooserOpen = true;
  Command3Click(g());
  OnKeyPress(g(), U'я');
  OnFormMouseDown(g(), MouseButton::Middle, 100, 100);
  EXPECT_EQ(g().CurrentFighter, first);
}

// One point less the one-point turn leaves zero, and the press itself then passes the turn on,
// with no end-of-turn command from the player.
TEST_F(TurnEnding, APressThatSpendsTheLastPointEndsTheTurn) {
  g().Screen.ActionMode = ActionMode::Examine;
  g().F(first).SelfExam = 0;
  g().F(first).ActionPoints = 1;
  OnFormMouseDown(g(), MouseButton::Left, 330, 150);  // turns: one point
  EXPECT_EQ(g().F(first).Direction, 1);
  EXPECT_TRUE(turnEnded());
}

// With StoneUsed set there is no stone at hand, so the surface action on the slabs is a search
// rather than a throw. It costs 6 points, which leaves 6 - 6 = 0. The queued "yes" answers the
// question asked first, and the draw of 0.9 makes the search succeed.
TEST_F(TurnEnding, AStoneSearchWithTheLastSixPointsEndsTheTurnAfterTheNarration) {
  g().Surface = Surface::Slabs;
  Fighter& f = g().F(first);
  f.BlowType = SurfaceAction;
  f.StoneUsed() = True;
  f.ActionPoints = 6;
  stage.script({0.9});
  stage.view.yesNoAnswers = {true};
  OnPanelMouseDown(g(), MouseButton::Left);
  EXPECT_EQ(stage.protocol.lines.front(), "Боец подобрал камень");
  EXPECT_EQ(f.SavedPoints, 0);
  EXPECT_TRUE(turnEnded());
}

// The fight ends at once as a draw, and CurrentFighter falls back to 0, the template row. The
// reason is told on the panel, while the narration gets just the closing line.
TEST_F(TurnEnding, PuttingOutTheLightStopsTheFight) {
  g().F(first).BlowType = SurfaceAction;
  g().F(first).ActionPoints = 6;
  stage.view.yesNoAnswers = {true};
  OnPanelMouseDown(g(), MouseButton::Left);
  EXPECT_FALSE(g().FightActive);
  EXPECT_FALSE(g().Busy);
  EXPECT_EQ(g().CurrentFighter, 0);
  EXPECT_EQ(g().FightResult, FightResult::Neutral);
  EXPECT_EQ(stage.narration(), (std::vector<std::string>{"Бой закончен"}));
  // The field stays with the draw told over it; the chooser waits for the player.
  EXPECT_EQ(stage.view.callsStartingWith("ShowFightResult"),
            std::vector<std::string>{"ShowFightResult Ничья"});
  EXPECT_TRUE(stage.view.panelVisible);
  EXPECT_EQ(stage.view.shownPanel.lines.front(), "Свет погас, и вы скрылись в темноте");
  EXPECT_TRUE(stage.view.callsStartingWith("RequestChooser").empty());
}

// The gate cell is four columns from the runner, two cells along the row, because neighbours in a
// row are two columns apart. The opponent is there to show that the stop comes before the turn is
// handed on.
TEST(ParkGate, APlayerWalkingOutThroughTheGateStopsTheFightAsADraw) {
  FightStage stage(Episode::ParkMeeting, Surface::Glade);
  Game& g = stage.g();
  const Long runner = stage.add({.name = "Беглец", .x = 16, .y = -18, .human = true});
  stage.add({.x = -10, .y = -4, .teamA = true});
  g.CurrentFighter = runner;
  g.Screen.ActionMode = ActionMode::Move;
  stage.script({});
  // The press is worked out from the cell, so the test does not depend on the pixel layout of the
  // field.
  const PixelPoint gate = CellCentre(20, -18);
  OnFormMouseDown(g, MouseButton::Left, gate.x, gate.y);
  EXPECT_EQ(g.F(runner).X, 20);
  EXPECT_EQ(g.FightResult, FightResult::Neutral);
  EXPECT_FALSE(g.FightActive);
  EXPECT_EQ(g.CurrentFighter, 0);
  // No other fighter got a turn between the escape and the stop.
  EXPECT_TRUE(stage.view.callsStartingWith("ShowTurnFighter").empty());
  EXPECT_EQ(stage.view.callsStartingWith("ShowFightResult"),
            std::vector<std::string>{"ShowFightResult Ничья"});
  EXPECT_TRUE(stage.view.panelVisible);
  EXPECT_EQ(stage.view.shownPanel.lines.front(), "Вы выбрались из парка через ворота");
  EXPECT_TRUE(stage.view.callsStartingWith("RequestChooser").empty());
}

// --- "Выход" and the start/stop button ---

TEST(ExitCommand, StopsTheFightAndUnloadsUnlessTheChooserIsUp) {
  FightStage stage;
  Game& g = stage.g();
  g.Screen.ChooserOpen = true;
  EXPECT_FALSE(Command1Click(g));
  EXPECT_TRUE(g.FightActive);
  g.Screen.ChooserOpen = false;
  stage.view.yesNoAnswers = {false, true};
  EXPECT_FALSE(Command1Click(g));  // "Нет": the fight goes on
  EXPECT_TRUE(g.FightActive);
  EXPECT_TRUE(Command1Click(g));
  EXPECT_FALSE(g.FightActive);
  EXPECT_EQ(stage.protocol.lines, (std::vector<std::string>{"Бой закончен"}));
  EXPECT_EQ(stage.view.callsStartingWith("AskYesNo").size(), 2u);
}

// The chooser and the busy flag are each tried alone, and one check after both presses covers the
// two refusals. The same button then starts the fight with the first fighter's turn and, after a
// "yes", stops it.
TEST(StartStopCommand, StartsAFightUnlessBusyOrTheChooserIsUp) {
  FightStage stage;
  Game& g = stage.g();
  g.FightActive = false;
  stage.add({.human = true});
  stage.script({});
  g.Screen.ChooserOpen = true;
  Command2Click(g);
  g.Screen.ChooserOpen = false;
  g.Busy = true;
  Command2Click(g);
  EXPECT_FALSE(g.FightActive);
  EXPECT_TRUE(stage.view.calls.empty());
  g.Busy = false;
  Command2Click(g);
  EXPECT_TRUE(g.FightActive);
  EXPECT_EQ(g.CurrentFighter, 1);
  stage.view.answerYes = true;
  Command2Click(g);
  EXPECT_FALSE(g.FightActive);
}

// --- the surface list ---

struct SurfaceCase {
  const char* name;
  Long surface;
  std::string caption;
};

class SurfaceList : public ::testing::TestWithParam<SurfaceCase> {};

// The list index is the surface number and also picks the picture, so index 2 asks for Back2.bmp.
// Caption slot 3 holds the surface's own action. The stage starts on the gym, so the Gym case
// shows that choosing the current surface again still loads its background.
TEST_P(SurfaceList, SetsTheSurfaceItsBackgroundAndItsAction) {
  const SurfaceCase& c = GetParam();
  FightStage stage(Episode::DesertSurvival, Surface::Gym);
  Game& g = stage.g();
  g.FightActive = false;
  SurfaceListClick(g, c.surface);
  EXPECT_EQ(g.Surface, c.surface);
  const std::string background =
      (stage.folder / ("Master.dat/Back" + std::to_string(c.surface) + ".bmp")).string();
  EXPECT_EQ(stage.view.calls,
            (Calls{"SetBackground " + background, "SurfaceShown " + std::to_string(c.surface)}));
  EXPECT_EQ(DescribePanel(g).blowCaptions[3], c.caption);
}

INSTANTIATE_TEST_SUITE_P(BattleScreen, SurfaceList,
                         ::testing::Values(SurfaceCase{"Desert", Surface::Desert, "Кинуть песком"},
                                           SurfaceCase{"Meadow", Surface::Glade, "Подсечка"},
                                           SurfaceCase{"Slabs", Surface::Slabs, "Кинуть камнем"},
                                           SurfaceCase{"Gym", Surface::Gym, "\"Туши свет\""}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a case-sensitive file system Back2.bmp would not match the file on disk, so the name has to
// be looked up without regard to case, and the view gets the spelling found there. The grid must
// be rebuilt too: (0, 0) is blocked in this episode while (0, -2) is free.
TEST(SurfaceListChange, RebuildsTheGridAndFindsABackgroundInAnotherCase) {
  FightStage stage(Episode::FirstContact, Surface::Gym);
  Game& g = stage.g();
  std::filesystem::create_directories(stage.folder / "Master.dat");
  test::writeFile(stage.folder / "Master.dat/back2.BMP", "bmp");
  SurfaceListClick(g, 2);
  EXPECT_EQ(stage.view.calls.front(),
            "SetBackground " + (stage.folder / "Master.dat/back2.BMP").string());
  EXPECT_EQ(g.Occupancy.at(0, 0), 1);  // the first episode's blocked area
  EXPECT_EQ(g.Occupancy.at(0, -2), 0);
}

// The view reports that the picture did not load, and the message names the file by its path
// inside the game folder, not by the full path.
TEST(SurfaceListChange, AMissingBackgroundIsFatal) {
  FightStage stage;
  stage.view.backgroundLoads = false;
  SurfaceListClick(stage.g(), 2);
  EXPECT_EQ(stage.view.callsStartingWith("FatalError"),
            (Calls{"FatalError Не найден файл игры: Master.dat/Back2.bmp. Переустановите игру."}));
}

// Valid entries run from 0 to 3, so -1 and 4 are the nearest values outside. Nothing may be called
// for them, not even a background load.
TEST(SurfaceListChange, AnEntryOutsideTheListSelectsNothing) {
  FightStage stage(Episode::DesertSurvival, Surface::Glade);
  for (Long index : {-1, 4}) SurfaceListClick(stage.g(), index);
  EXPECT_EQ(stage.g().Surface, Surface::Glade);
  EXPECT_TRUE(stage.view.calls.empty());
}

// --- the end of the picture loading ---

TEST(GraphicsLoading, TheEndBringsTheScreenToRestAndAsksForTheChooser) {
  FightStage stage(Episode::DesertSurvival, Surface::Slabs);
  Game& g = stage.g();
  g.FightActive = false;
  g.Busy = true;
  g.LiveOutput = false;
  FinishGraphicsLoading(g);
  EXPECT_EQ(stage.view.calls,
            (Calls{"SetBackground " + (stage.folder / "Master.dat/Back2.bmp").string(),
                   "SurfaceShown 2", "SetFightControls 0", "SetShapeOD", "UpdatePicture1",
                   "SetSplashVisible 0", "ZOrders", "RequestChooser"}));
  EXPECT_TRUE(g.LiveOutput);
  EXPECT_FALSE(g.Busy);
  EXPECT_FALSE(g.FightActive);
  EXPECT_TRUE(stage.protocol.lines.empty());
}

}  // namespace
}  // namespace tv
