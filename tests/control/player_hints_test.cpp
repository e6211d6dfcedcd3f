// What the player is told beside the protocol's lines: why a click in move mode moved nobody
// (the price and the points left, a taken cell or a blocked way, a cell no single move
// reaches), the panel's two actions said once when they are selected (by key 4 or the panel's
// right button) and on the panel itself, their refusal for want of points, and the G key that
// shows the whole grid in both layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattlefieldDrawing.h"
#include "control/PlayerHints.h"
#include "control/PlayerInput.h"
#include "fight/BlowCatalogue.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;
using Lines = std::vector<std::string>;

// The player's fighter (row 1) at (0, 0) facing right in movement class 0.
class Hints : public ::testing::Test {
 protected:
  Hints() {
    stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0, .human = true});
    me().BaseMotionAccel = 0;
    g().CurrentFighter = 1;
  }
  Game& g() { return stage.g(); }
  Fighter& me() { return stage.F(1); }
  const Lines& hints() const { return stage.protocol.hints; }
  void click(Long x, Long y) {
    const PixelPoint p = CellCentre(x, y);
    FormMouseDown(g(), MouseButton::Left, p.x, p.y);
  }

  FightStage stage;
};

struct MoveCase {
  const char* name;
  Long x, y;
  Long points;
  const char* hint;  // "" when the move is made
};

class MoveHints : public Hints, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveHints, SayWhyNobodyMovedAndNothingWhenTheMoveIsMade) {
  const MoveCase& c = GetParam();
  // A lying fighter on the row above, a standing one beyond it.
  stage.add({.name = "Лежит", .x = 1, .y = 1, .teamA = true});
  stage.F(2).Status = Status::Lying;
  stage.add({.name = "Стоит", .x = 3, .y = 3, .teamA = true});
  RebuildOccupancy(g());
  me().ActionPoints = c.points;
  EXPECT_EQ(MoveHint(g(), c.x, c.y), c.hint);

  click(c.x, c.y);
  const bool moved = me().X == c.x && me().Y == c.y;
  EXPECT_EQ(moved, std::string(c.hint).empty());
  EXPECT_EQ(hints(), std::string(c.hint).empty() ? Lines{} : Lines{c.hint});
  EXPECT_TRUE(stage.protocol.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Hints, MoveHints,
    ::testing::Values(
        MoveCase{"FourAheadWithEightPoints", 8, 0, 8, ""},
        MoveCase{"FourAheadWithSevenPoints", 8, 0, 7, "ход туда стоит 8 ОД, осталось 7 ОД"},
        MoveCase{"BackWithFourPoints", -2, 0, 4, "ход туда стоит 5 ОД, осталось 4 ОД"},
        // Two steps (4), a sixth of a turn (1) and the lying one stepped over (1).
        MoveCase{"OverTheLyingOne", 2, 2, 6, ""},
        MoveCase{"OverTheLyingOneShortOfAPoint", 2, 2, 5, "ход туда стоит 6 ОД, осталось 5 ОД"},
        MoveCase{"OntoAFighter", 3, 3, 20, "туда не пройти: клетка занята или путь загорожен"},
        MoveCase{"ThroughAFighter", 4, 4, 20, "туда не пройти: клетка занята или путь загорожен"},
        MoveCase{"OffTheLines", 5, 1, 20,
                 "туда не дойти за один раз: ходят по прямой или на клетку через одну"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hints, ThePanelActionIsToldOnceWhenSelectedAndOnThePanel) {
  struct Case {
    Long surface;
    bool stoneUsed;
    const char* hint;
  };
  for (const Case& c :
       {Case{Surface::Gym, false, "щёлкните по панели, чтобы потушить свет и скрыться (6 ОД)"},
        Case{Surface::Slabs, true, "щёлкните по панели, чтобы поискать камень (6 ОД)"},
        Case{Surface::Slabs, false, ""}, Case{Surface::Desert, false, ""}}) {
    stage.protocol.Clear();
    g().Surface = c.surface;
    me().StoneUsed() = toBoolean(c.stoneUsed);
    me().BlowType = Punch;
    KeyPress(g(), U'4');
    KeyPress(g(), U'4');  // selected already: said once
    EXPECT_EQ(hints(), *c.hint ? Lines{c.hint} : Lines{}) << c.surface;
    EXPECT_EQ(DescribePanel(g()).panelActionNote, c.hint) << c.surface;
    EXPECT_EQ(PanelActionSelected(g()), *c.hint != 0);

    // The panel's right button coming round to it says so too.
    stage.protocol.Clear();
    me().BlowType = Push;
    PanelMouseDown(g(), MouseButton::Right);
    EXPECT_EQ(me().BlowType, SurfaceAction);
    EXPECT_EQ(hints(), *c.hint ? Lines{c.hint} : Lines{}) << c.surface;
  }
  // Only the player's own turn shows it on the panel.
  g().Surface = Surface::Gym;
  me().Human = False;
  EXPECT_EQ(DescribePanel(g()).panelActionNote, "");
}

TEST_F(Hints, APanelActionWithoutItsPointsSaysHowManyItNeeds) {
  me().BlowType = SurfaceAction;
  me().ActionPoints = 4;
  for (const auto& [surface, line] :
       {std::pair<Long, const char*>{3, "Иван не успевает дать сигнал"},
        std::pair<Long, const char*>{2, "Иван не успевает поискать камень"}}) {
    stage.protocol.Clear();
    g().Surface = surface;
    me().StoneUsed() = True;
    PanelMouseDown(g(), MouseButton::Left);
    EXPECT_EQ(stage.protocol.lines, Lines{line});
    EXPECT_EQ(hints(), Lines{"нужно 6 ОД, осталось 4 ОД"});
    EXPECT_EQ(me().ActionPoints, 4);
  }
}

TEST_F(Hints, TheGridKeyShowsAndHidesTheWholeGridInBothLayouts) {
  for (const char32_t key : std::u32string(U"GgПп")) {
    const bool before = g().preferences.ShowGrid;
    stage.view.calls.clear();
    EXPECT_EQ(KeyPress(g(), key), InputOutcome::None);
    EXPECT_EQ(g().preferences.ShowGrid, !before) << static_cast<long>(key);
    // The choice is kept, and the screen is told at once.
    EXPECT_EQ(stage.view.calls,
              (std::vector<std::string>{"PreferencesChanged", "ShowPointerMarks"}));
  }
  g().FightActive = false;
  g().Busy = true;
  KeyPress(g(), U'g');
  EXPECT_TRUE(g().preferences.ShowGrid);
}

}  // namespace
}  // namespace tv
