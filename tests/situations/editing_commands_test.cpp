// The fighter menu and the main menu outside a fight: their protocol lines in both genders,
// healing, taking off the field, the template, the four settings, the editor, clearing the
// protocol, and "Переместить" with the click on a cell played through the modal wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "situations/EditingCommands.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

// Runs menu commands on a table of three fighters and checks what they leave behind. A command
// takes no fighter as an argument but reads the selected row from the screen state, which click()
// sets before it calls MenuItemClick. The outcome is then read in three places: the fighter's row,
// the protocol lines, and the calls recorded by the view. The move command alone needs more, as it
// waits inside the call until a callback of the view supplies the target cell.
class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.FightActive = false;
    // The order of the three calls fixes the rows as 1, 2 and 3, and expected texts such as
    // "UpdateCritter 2" depend on it.
    kirill = stage.add({.name = "Кирилл", .x = -4, .y = 0, .human = true});
    lada = stage.add({.name = "Лада", .sex = 1, .x = 4, .y = 0, .teamA = true});
    romeo = stage.add({.name = "Ромео (нож)", .x = 8, .y = 2, .teamA = true});
    // Placing the fighters may leave calls of its own, and the tests compare the whole list
    // exactly.
    stage.view.calls.clear();
  }
  void click(Long fighter, MenuItem item) {
    g.Screen.SelectedFighter = fighter;
    MenuItemClick(g, item);
  }

  FightStage stage;
  // Refers to the game inside the stage, so it must be declared after it.
  Game& g = stage.g();
  Long kirill = 0, lada = 0, romeo = 0;
};

struct LineCase {
  const char* name;
  MenuItem item;
  // An index and not a row number, because the table of cases is built before SetUp has added any
  // fighter.
  int fighter;  // 0 Кирилл, 1 Лада, 2 Ромео
  const char* line;
};

class ProtocolLine : public EditingTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ProtocolLine, NamesTheFighterByItsDisplayNameAndGender) {
  const Long rows[] = {kirill, lada, romeo};
  click(rows[GetParam().fighter], GetParam().item);
  // Comparing the whole list also shows that the command writes one line and no more.
  EXPECT_EQ(stage.protocol.lines, std::vector<std::string>{GetParam().line});
}

// The sex given in SetUp selects the verb form, "прошёл" or "прошла". "Ромео (нож)" appears as
// "Ромео": the mark in brackets belongs to the stored name but not to the displayed one.
INSTANTIATE_TEST_SUITE_P(
    Editing, ProtocolLine,
    ::testing::Values(LineCase{"HealedHim", MenuItem::mnRestore, 0, "Кирилл прошёл лечение"},
                      LineCase{"HealedHer", MenuItem::mnRestore, 1, "Лада прошла лечение"},
                      LineCase{"HeLeft", MenuItem::mnDelete, 0, "Кирилл ушёл с поля боя"},
                      LineCase{"SheLeft", MenuItem::mnDelete, 1, "Лада ушла с поля боя"},
                      LineCase{"WithoutTheKnifeMark", MenuItem::mnDelete, 2,
                               "Ромео ушёл с поля боя"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, HealingRestoresTheFighterAndRedrawsIt) {
  stage.setHits(lada, 3);
  stage.F(lada).Status = Status::Lying;
  click(lada, MenuItem::mnRestore);
  EXPECT_EQ(stage.F(lada).Hits, stage.F(lada).BaseHits);
  EXPECT_EQ(stage.F(lada).Status, Status::Fighting);
  EXPECT_EQ(stage.view.calls, std::vector<std::string>{"UpdateCritter 2"});
}

TEST_F(EditingTest, RemovingTakesTheFighterOffTheFieldButKeepsItsRow) {
  click(kirill, MenuItem::mnDelete);
  EXPECT_FALSE(isTrue(stage.F(kirill).OnField));
  // The row stays in the table, so the numbers of the fighters after it do not shift.
  EXPECT_EQ(g.FighterCount, 3);
  EXPECT_EQ(stage.view.calls, std::vector<std::string>{"SetCritterVisible 1 0"});
}

TEST_F(EditingTest, TheTemplateBecomesAHealedCopyOfTheFighter) {
  stage.setHits(romeo, 5);
  // A recognisable value, to show that the template takes over the fighter's own base figures and
  // not some defaults.
  stage.F(romeo).BaseKick = 77;
  click(romeo, MenuItem::mnDefault);
  // Row 0 holds the template; the fighters start at row 1.
  const Fighter& t = g.F(0);
  EXPECT_EQ(t.Name, stage.F(romeo).Name);
  EXPECT_EQ(t.BaseKick, 77);
  EXPECT_EQ(t.Hits, t.BaseHits);
  EXPECT_EQ(stage.F(romeo).Hits, 5);  // the fighter itself stays hurt
  EXPECT_TRUE(stage.view.calls.empty());
  EXPECT_TRUE(stage.protocol.lines.empty());
}

struct SettingCase {
  const char* name;
  MenuItem item;
  // A pointer to member lets one test body set and check whichever flag the case names.
  Boolean Fighter::*field;
  bool after;
};

class Setting : public EditingTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(Setting, ChangesOneFieldAndRedrawsNothing) {
  const SettingCase& c = GetParam();
  Fighter& f = stage.F(lada);
  // Starts from the opposite value, since a command that did nothing would otherwise pass.
  f.*c.field = toBoolean(!c.after);
  const Fighter before = f;
  click(lada, c.item);
  EXPECT_EQ(isTrue(f.*c.field), c.after);
  // Puts the tested flag back to its earlier value, so that both comparisons below can stand for
  // any case. The one on the other flag does the checking: for TeamA that is Human.
  f.*c.field = before.*c.field;
  EXPECT_EQ(f.TeamA, before.TeamA);  // nothing else changed
  EXPECT_EQ(f.Human, before.Human);
  EXPECT_TRUE(stage.view.calls.empty());
  EXPECT_TRUE(stage.protocol.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Editing, Setting,
    ::testing::Values(SettingCase{"TeamA", MenuItem::mnCommandA, &Fighter::TeamA, true},
                      SettingCase{"TeamB", MenuItem::mnCommandB, &Fighter::TeamA, false},
                      SettingCase{"Human", MenuItem::mnHuman, &Fighter::Human, true},
                      SettingCase{"Computer", MenuItem::mnAI, &Fighter::Human, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditingTest, ChangingOpensTheEditorForTheSelectedFighter) {
  g.Screen.AnnouncedFighter = lada;
  click(lada, MenuItem::mnChange);
  EXPECT_EQ(g.Screen.AnnouncedFighter, 0);
  EXPECT_EQ(g.Screen.SelectedFighter, lada);
  // The recorded call names no fighter, so the selection checked above has to survive the command.
  EXPECT_EQ(stage.view.calls, std::vector<std::string>{"ShowPersonageEditor edit"});
}

TEST_F(EditingTest, ClearingTheHistoryEmptiesTheProtocolList) {
  click(kirill, MenuItem::mnRestore);
  click(lada, MenuItem::mnRestore);
  ASSERT_EQ(stage.protocol.lines.size(), 2u);
  g.Screen.SelectedFighter = 0;  // a command of the main menu, on empty ground
  MenuItemClick(g, MenuItem::mnClear);
  EXPECT_TRUE(stage.protocol.lines.empty());
}

// ---------------------------------------------------------------------------------------------
// "Переместить": the command waits, letting window events run, until a press on the field.

struct MoveCase {
  const char* name;
  bool valid;
  Long x, y;
  bool moves;
};

class Move : public EditingTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, MovesTheFighterRememberedAtTheStartToTheClickedCell) {
  const MoveCase& c = GetParam();
  int waits = 0;
  // Runs inside MenuItemClick, once for each time the command waits. The command goes on waiting
  // for as long as MoveMode is true.
  stage.view.onWaitForEvents = [&] {
    ++waits;
    ASSERT_TRUE(g.Screen.MoveMode);
    if (waits < 3) return;  // other window events first
    // The press that picks the cell selects what lies under it.
    g.Screen.SelectedFighter = lada;
    g.Screen.MoveTargetX = c.x;
    g.Screen.MoveTargetY = c.y;
    g.Screen.MoveTargetValid = c.valid;
    // Ends the wait. The target must be complete by the time this callback returns, because the
    // command reads it next.
    g.Screen.MoveMode = false;
  };
  click(kirill, MenuItem::mnMove);
  EXPECT_EQ(waits, 3);
  EXPECT_FALSE(g.Screen.MoveMode);
  using Cell = std::pair<Long, Long>;
  const Cell expectedCell = c.moves ? Cell{c.x, c.y} : Cell{-4, 0};
  EXPECT_EQ((Cell{stage.F(kirill).X, stage.F(kirill).Y}), expectedCell);
  // In the case OntoAnotherFighter the target is Лада's own cell, 4, 0. She is not pushed away,
  // and the two then share it.
  EXPECT_EQ((Cell{stage.F(lada).X, stage.F(lada).Y}), (Cell{4, 0}));
  std::vector<std::string> expected(3, "WaitForEvents");
  // Only a real move redraws the fighter; a press outside the field ends the command with nothing
  // but the three waits.
  if (c.moves) expected.push_back("UpdateCritter 1");
  EXPECT_EQ(stage.view.calls, expected);
  EXPECT_TRUE(stage.protocol.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Editing, Move,
                         ::testing::Values(MoveCase{"ToAFreeCell", true, 2, 6, true},
                                           MoveCase{"OntoAnotherFighter", true, 4, 0, true},
                                           MoveCase{"OutsideTheField", false, 30, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A selection that is no fighter of the table.

std::string fighterItemName(const ::testing::TestParamInfo<MenuItem>& info) {
  // Indexed by the numeric value of the menu item, so the names must follow the order of the
  // enumeration from its first item on. An item inserted among these nine needs its name at the
  // same place.
  static const char* const names[] = {"Move",  "Restore", "Delete",   "Default", "TeamA",
                                      "TeamB", "Human",   "Computer", "Change"};
  return names[static_cast<int>(info.param)];
}

class NoFighter : public EditingTest, public ::testing::WithParamInterface<MenuItem> {};

TEST_P(NoFighter, TheFighterItemsDoNothing) {
  // The three ways to miss: 0 is the template's row, 4 is one past the last of three fighters, and
  // -1 is below the table.
  for (const Long s : {Long{0}, Long{4}, Long{-1}}) {
    // Row 0 exists, so a command that checked only the upper bound would change the template
    // without any other sign.
    const Fighter before = g.F(0);
    click(s, GetParam());
    EXPECT_EQ(g.F(0).Name, before.Name);
    EXPECT_EQ(g.F(0).Hits, before.Hits);
  }
  // Also shows that the move command returned at once, since a wait would have been recorded here.
  EXPECT_TRUE(stage.view.calls.empty());
  EXPECT_TRUE(stage.protocol.lines.empty());
  EXPECT_FALSE(g.Screen.MoveMode);
}

// mnClear is left out because it needs no selected fighter and works on empty ground.
INSTANTIATE_TEST_SUITE_P(Editing, NoFighter,
                         ::testing::Values(MenuItem::mnMove, MenuItem::mnRestore,
                                           MenuItem::mnDelete, MenuItem::mnDefault,
                                           MenuItem::mnCommandA, MenuItem::mnCommandB,
                                           MenuItem::mnHuman, MenuItem::mnAI, MenuItem::mnChange),
                         fighterItemName);

}  // namespace
}  // namespace tv
