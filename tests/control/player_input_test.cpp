// The player's mouse and keys on the battle screen, without a window: the three pointer modes
// and their marks (the move price, the examine and turn marks, the strike mark), presses in a
// fight (moving, examining, striking, changing mode, ending the turn), presses outside a fight
// (turning fighters, the menus, the cell a command waits for), the hover line, the action panel
// with its two panel actions, every hot key in both layouts and the key releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattlefieldDrawing.h"
#include "control/PlayerInput.h"
#include "core/EpisodeTables.h"
#include "fight/BlowCatalogue.h"
#include "support/FightFixture.h"
#include "support/SpriteMaskSetup.h"

namespace tv {
namespace {

using test::FightStage;
using test::NewFighter;
using Lines = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Cell (0, 0) has its sprite at (296, 102)..(343, 197); a fighter at (6, 0) at (386, 102).
constexpr double SelfLeftHalfX = 310, SelfRightHalfX = 330, SpriteY = 150;
// Fourteen pixels inside the left edge of the enemy's sprite at 386, and well clear of our own,
// which ends at 343, so a press here cannot fall on both fighters.
constexpr double EnemyX = 400;

// Shared stage of the mouse and key tests: one human fighter at cell (0, 0), whose turn it is.
// Tests add others, drive the input functions through press and move, and then read three records:
// the protocol lines, the calls made to the view and the marks last shown. Derived fixtures pass
// another episode and surface to the constructor.
class PlayerInput : public ::testing::Test {
 protected:
  explicit PlayerInput(Long episode = 3, Long surface = 3) : stage(episode, surface) {
    // With solid masks a sprite is hit anywhere in its rectangle, so the coordinates in these
    // tests follow from the sprite bounds and do not depend on the drawn figure.
    test::PaintAllMasksSolid(g().Screen.Masks);
    self = stage.add({.human = true});
    // The fighter is added first and gets number 1; the occupancy value 1 and the call
    // "UpdateCritter 1" below rely on that.
    g().CurrentFighter = self;
  }
  Game& g() { return stage.g(); }
  Fighter& me() { return stage.F(self); }
  // The teamA flag is what makes this fighter an enemy: our own fighter and those from addAlly are
  // added without it.
  Long addEnemy(Long x = 6, Long y = 0) {
    return stage.add({.name = "Враг", .x = x, .y = y, .teamA = true});
  }
  Long addAlly(Long x = -6, Long y = 0) { return stage.add({.name = "Друг", .x = x, .y = y}); }
  InputOutcome press(MouseButton b, double x, double y) { return FormMouseDown(g(), b, x, y); }
  // Passes no button, so this is plain hovering and not a drag.
  void move(double x, double y) { FormMouseMove(g(), MouseButton::None, x, y); }
  void script(std::vector<double> rolls) { stage.script(std::move(rolls)); }
  Lines lines() const { return stage.protocol.lines; }
  // Returned by reference, unlike lines(), so that a test can clear the record between two steps
  // and compare just the calls of the second.
  Calls& calls() { return stage.view.calls; }
  // These are the marks the view received, not the ones kept in Screen.Marks. A test that presets
  // a mark writes to Screen.Marks and reads the result here.
  const PointerMarks& marks() const { return stage.view.lastMarks; }

  FightStage stage;
  // Number 0 belongs to the template fighter, and a selection of 0 means nobody, so real fighters
  // count from 1.
  Long self = 0;
};

// --- move mode: the price under the pointer ---

struct MovePriceCase {
  const char* name;
  double x, y;
  Long points;
  // Small prices are their own picture number, 2 for one step ahead. Picture 11 stands for a move
  // that cannot be made, and 0 serves both a free cell and a price of eleven or more.
  Long picture;
  bool shown;
  // Compared just when the mark is shown; the rows with a hidden mark leave zeros here.
  Long left, top;
};

class MovePrice : public PlayerInput, public ::testing::WithParamInterface<MovePriceCase> {};

// The mark snaps to the cell under the pointer. One unit of x is 15 pixels and one row up is 10,
// counted from the mark at (296, 151) for cell (0, 0). A pointer at (395, 180) lies in cell (5,
// 1), so the mark stands at 296 + 75 = 371 and 151 - 10 = 141.
TEST_P(MovePrice, ShowsThePictureOfThePriceAtTheCell) {
  const MovePriceCase& c = GetParam();
  me().ActionPoints = c.points;
  g().Screen.ActionMode = ActionMode::Move;
  move(c.x, c.y);
  // The picture is checked for hidden marks too: the price is worked out even where nothing is
  // drawn.
  EXPECT_EQ(marks().movePicture, c.picture);
  EXPECT_EQ(marks().curMove.visible, c.shown);
  if (c.shown) {
    EXPECT_EQ(marks().curMove.left, c.left);
    EXPECT_EQ(marks().curMove.top, c.top);
  }
  EXPECT_FALSE(marks().curTarget.visible);
  EXPECT_FALSE(marks().curPointer.visible);
  EXPECT_FALSE(marks().imgLook.visible);
  EXPECT_EQ(marks().pointer, PointerShape::Custom);
  // What the view was given and what the screen state keeps must agree, since later presses and
  // refreshes work from the state.
  EXPECT_EQ(marks(), g().Screen.Marks);
}

// At x = 560 the cell is 16 units away, which is 8 steps of 2 points, so the price of 16 is within
// the 20 points but shows picture 0. The last row has 2000 points, so its mark is hidden for lying
// past the edge and not for its price.
INSTANTIATE_TEST_SUITE_P(
    PlayerInput, MovePrice,
    ::testing::Values(MovePriceCase{"OwnCellIsFree", 320, 190, 20, 0, true, 296, 151},
                      MovePriceCase{"OneCellAhead", 350, 190, 20, 2, true, 326, 151},
                      MovePriceCase{"AJumpOffTheLines", 320, 170, 20, 3, true, 296, 131},
                      MovePriceCase{"ElevenOrMoreShowsTheZeroPicture", 560, 190, 20, 0, true, 536,
                                    151},
                      MovePriceCase{"Unaffordable", 350, 190, 1, 11, true, 326, 151},
                      MovePriceCase{"NotReachableInOneMove", 395, 180, 20, 11, true, 371, 141},
                      MovePriceCase{"OffTheFieldIsHidden", 320, 0, 20, 11, false, 0, 0},
                      MovePriceCase{"BeyondTheRightEdgeIsHidden", 665, 190, 2000, 0, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The fighter has 20 points here, so picture 11 comes from the obstacle alone and not from a lack
// of points. The enemy at (4, 0) has its cell centre at 320 + 60 = 380, and 410 is the next cell
// on that line.
TEST_F(PlayerInput, AnOccupiedCellOrABlockedLineCannotBeAfforded) {
  addEnemy(4, 0);
  move(380, 190);  // the enemy's own cell
  EXPECT_EQ(marks().movePicture, 11);
  move(410, 190);  // beyond it on the same line
  EXPECT_EQ(marks().movePicture, 11);
  move(290, 190);  // the other way is free: a step and a half turn of class 1
  EXPECT_EQ(marks().movePicture, 4);
}

// --- examine and strike marks ---

TEST_F(PlayerInput, ExamineMarksLookAtOthersAndOfferTheTurnOnOneselfAfterTheSelfReport) {
  // SelfExam decides what the pointer offers over one's own sprite: at -1 the self report is still
  // due and the look icon shows, at 0 it has been given and a turn arrow takes its place. Over
  // other fighters the look icon shows.
  addEnemy();
  g().Screen.ActionMode = ActionMode::Examine;
  move(EnemyX, SpriteY);
  // The pointer mark sits 3 pixels left of and 5 above the pointer, and the icon beside it 30 to
  // the right: 400 gives 397 and 430.
  EXPECT_EQ(marks().curPointer, (Mark{true, 397, 145}));
  EXPECT_EQ(marks().imgLook, (Mark{true, 430, 150}));
  EXPECT_FALSE(marks().imgLeft.visible || marks().imgRight.visible || marks().lbl1AP.visible);
  EXPECT_FALSE(marks().curMove.visible || marks().curTarget.visible);

  me().SelfExam = -1;
  move(SelfRightHalfX, SpriteY);
  EXPECT_TRUE(marks().imgLook.visible);
  EXPECT_FALSE(marks().imgLeft.visible);

  me().SelfExam = 0;
  move(SelfRightHalfX, SpriteY);
  EXPECT_FALSE(marks().imgLook.visible);
  // Hovering over the right half of the sprite brings up imgLeft, 30 pixels right of the pointer,
  // 330 + 30 = 360. The left half brings up imgRight in the same way.
  EXPECT_EQ(marks().imgLeft, (Mark{true, 360, 150}));
  EXPECT_FALSE(marks().imgRight.visible);
  // The cost label beside the arrow, its bottom on the arrow's bottom: both can be read.
  EXPECT_EQ(marks().lbl1AP, (Mark{true, 360 + 20, 150 + 20 - 13}));

  move(SelfLeftHalfX, SpriteY);
  EXPECT_EQ(marks().imgRight, (Mark{true, 340, 150}));
  EXPECT_FALSE(marks().imgLeft.visible);
  EXPECT_TRUE(marks().lbl1AP.visible);

  // A free turn keeps its arrow and loses just the cost label, so the label's absence does not
  // mean that turning is impossible.
  me().BaseMotionAccel = 3;  // turns for free
  move(SelfLeftHalfX, SpriteY);
  EXPECT_TRUE(marks().imgRight.visible);
  EXPECT_FALSE(marks().lbl1AP.visible);

  move(500, 300);  // ground
  EXPECT_TRUE(marks().curPointer.visible);
  EXPECT_FALSE(marks().imgLook.visible || marks().imgLeft.visible || marks().imgRight.visible);
}

TEST_F(PlayerInput, TheStrikeMarkFollowsThePointer) {
  g().Screen.ActionMode = ActionMode::Strike;
  move(EnemyX, SpriteY);
  // The strike mark is centred by a fixed shift of 16 left and 15 up: 400 - 16 = 384 and 150 - 15
  // = 135.
  EXPECT_EQ(marks().curTarget, (Mark{true, 384, 135}));
  EXPECT_FALSE(marks().curMove.visible || marks().curPointer.visible || marks().imgLook.visible);
  // Fractions of a logical pixel belong to the pixel they lie in.
  move(EnemyX + 0.75, SpriteY - 0.25);
  // Both coordinates round down: 400.75 becomes 400 and leaves the mark at 384, while 149.75
  // becomes 149 and moves it up to 134.
  EXPECT_EQ(marks().curTarget, (Mark{true, 384, 134}));
  // A position far off the screen (a window dragged away) overflows nothing.
  move(1e12, -1e12);
  // The position is clamped to PixelLimit on either side before the shift is taken off, so the
  // conversion to an integer stays in range.
  EXPECT_EQ(marks().curTarget, (Mark{true, PixelLimit - 16, -PixelLimit - 15}));
}

TEST_F(PlayerInput, ThePanelStripHidesEverythingAndKeepsTheLastPosition) {
  g().Screen.ActionMode = ActionMode::Strike;
  // The panel strip begins at y = 380, so 379.5 is the last half pixel that still counts as
  // battlefield.
  move(EnemyX, 379.5);
  EXPECT_TRUE(marks().curTarget.visible);
  EXPECT_FLOAT_EQ(g().Screen.LastPointerY, 379.5f);
  // Strike mode does not show this icon by itself, so it is switched on by hand to prove that the
  // strip hides it as well.
  g().Screen.Marks.imgLook.visible = true;
  move(100, 380);
  EXPECT_FALSE(marks().curTarget.visible || marks().curMove.visible || marks().curPointer.visible ||
               marks().imgLook.visible);
  EXPECT_EQ(marks().pointer, PointerShape::Default);
  // A position over the panel is not stored. The last one on the battlefield survives, and that is
  // what a later cursor refresh replays.
  EXPECT_FLOAT_EQ(g().Screen.LastPointerX, 400.0f);
  EXPECT_FLOAT_EQ(g().Screen.LastPointerY, 379.5f);
}

// --- the hover line outside a fight ---

TEST_F(PlayerInput, TheHoverLineNamesAFighterOnlyWhenTheAnnouncedOneChanges) {
  // Outside a fight the pointer selects whatever fighter it is over and may write a line naming
  // him. The line needs two things: the pointer must arrive from somewhere other than a sprite,
  // and the fighter must differ from the one announced last.
  g().FightActive = false;
  me().setNameUtf8("Первый");
  const Long second = stage.add({.name = "Вторая", .sex = 1, .x = 2});  // left 326: overlaps
  const std::string first = "Это " + me().nameUtf8();
  const std::string other = "Это " + stage.F(second).nameUtf8();
  // Names are padded with spaces to 32 characters, here 6 letters and 26 spaces, and the hover
  // line prints the padding with them.
  ASSERT_EQ(first, "Это Первый" + std::string(26, ' '));

  struct Step {
    double x;
    Long selected;
    PointerShape pointer;
    size_t lineCount;
  };
  // The sprites overlap from 326 to 343, and x = 330 in that strip goes to the first fighter.
  // Leaving him for the ground and returning adds no line, as he is still the announced one.
  // Sliding onto him from the second fighter adds none either, so the second stays announced, and
  // the next arrival from the ground writes line three.
  const Step steps[] = {
      {500, 0, PointerShape::Default, 0},    {300, self, PointerShape::UpArrow, 1},
      {500, 0, PointerShape::Default, 1},    {300, self, PointerShape::UpArrow, 1},
      {500, 0, PointerShape::Default, 1},    {360, second, PointerShape::UpArrow, 2},
      {330, self, PointerShape::UpArrow, 2},  // sprite to sprite: nothing
      {300, self, PointerShape::UpArrow, 2}, {500, 0, PointerShape::Default, 2},
      {300, self, PointerShape::UpArrow, 3},
  };
  for (const Step& s : steps) {
    move(s.x, SpriteY);
    EXPECT_EQ(g().Screen.SelectedFighter, s.selected) << s.x;
    EXPECT_EQ(marks().pointer, s.pointer) << s.x;
    EXPECT_EQ(lines().size(), s.lineCount) << s.x;
  }
  EXPECT_EQ(lines(), (Lines{first, other, first}));
  EXPECT_EQ(g().Screen.AnnouncedFighter, self);
}

// While a command waits for a cell, the selection still follows the pointer, but no line is
// written and leftover fight marks are hidden.
TEST_F(PlayerInput, WhileACommandWaitsForACellThePointerIsTheFourArrows) {
  g().FightActive = false;
  g().Screen.Marks.curTarget.visible = true;
  g().Screen.MoveMode = true;
  move(300, SpriteY);
  EXPECT_EQ(marks().pointer, PointerShape::SizeAll);
  EXPECT_EQ(g().Screen.SelectedFighter, self);
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(marks().curTarget.visible);
  g().Screen.MoveMode = false;
  // The fighter has been selected since the previous move, yet his line is still due: being
  // selected while the command waited does not count as being announced.
  move(300, SpriteY);
  EXPECT_EQ(lines().size(), 1u);
}

// --- presses during a fight ---

TEST_F(PlayerInput, PressesWhileBusyAreIgnored) {
  // Busy blocks every entry point tried here, including the middle button, which would otherwise
  // end the turn. The selection is preset to an odd number to show that even the lookup under the
  // pointer is skipped.
  g().Busy = true;
  g().Screen.SelectedFighter = 7;
  EXPECT_EQ(press(MouseButton::Left, 350, 190), InputOutcome::None);
  EXPECT_EQ(press(MouseButton::Middle, 350, 190), InputOutcome::None);
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Right), InputOutcome::None);
  EXPECT_EQ(me().X, 0);
  EXPECT_EQ(g().Screen.SelectedFighter, 7);
  EXPECT_EQ(me().BlowType, Punch);
  EXPECT_TRUE(calls().empty());
}

// The stage starts in move mode, so no mode is set here. The press at x = 350 falls in cell (2,
// 0), one step ahead, which costs 2 of the 20 points.
TEST_F(PlayerInput, AMoveModeClickMovesTheFighterAndRefreshes) {
  EXPECT_EQ(press(MouseButton::Left, 350, 190), InputOutcome::None);
  EXPECT_EQ(me().X, 2);
  EXPECT_EQ(me().ActionPoints, 18);
  EXPECT_FALSE(g().Busy);
  // The occupancy grid must move with the fighter: his number leaves the old cell and enters the
  // new one, or later path checks would see him in the wrong place.
  EXPECT_EQ(g().Occupancy.at(2, 0), 1);
  EXPECT_EQ(g().Occupancy.at(0, 0), 0);
  // Just the last three calls are compared, because the walk itself may call the view before them.
  // The closing refresh must come in this order.
  const Calls tail(calls().end() - 3, calls().end());
  EXPECT_EQ(tail, (Calls{"ZOrders", "SetShapeOD", "UpdatePicture1"}));
}

// The refresh after a press in a fight does not depend on whether the press achieved anything.
TEST_F(PlayerInput, AClickOffTheFieldOnlyRefreshes) {
  EXPECT_EQ(press(MouseButton::Left, 320, 0), InputOutcome::None);
  EXPECT_EQ(calls(), (Calls{"SetShapeOD", "UpdatePicture1"}));
  EXPECT_EQ(me().ActionPoints, 20);
}

// The first press on oneself gives a report for free and sets SelfExam to 0; further presses then
// turn the fighter, one point each. Examining somebody else sets SelfExam back to -1, so the next
// press on oneself reports again and does not turn.
TEST_F(PlayerInput, ExamineReportsFirstThenTurnsAndReportsAgainAfterLookingElsewhere) {
  const Long enemy = addEnemy();
  g().Screen.ActionMode = ActionMode::Examine;
  me().SelfExam = -1;
  press(MouseButton::Left, SelfRightHalfX, SpriteY);
  EXPECT_EQ(lines(), (Lines{"Боец изучает себя:", "   боеспособность: 100%"}));
  EXPECT_EQ(me().SelfExam, 0);
  EXPECT_EQ(me().Direction, 0);
  EXPECT_EQ(me().ActionPoints, 20);

  press(MouseButton::Left, SelfRightHalfX, SpriteY);
  EXPECT_EQ(me().Direction, 1);
  EXPECT_EQ(me().ActionPoints, 19);
  // Two turns back from direction 1 go through 0 to 5, since the six directions wrap around. Three
  // turns in all take the points from 20 to 17.
  press(MouseButton::Left, SelfLeftHalfX, SpriteY);
  press(MouseButton::Left, SelfLeftHalfX, SpriteY);
  EXPECT_EQ(me().Direction, 5);
  EXPECT_EQ(me().ActionPoints, 17);
  EXPECT_EQ(lines().size(), 2u);

  press(MouseButton::Left, EnemyX, SpriteY);
  EXPECT_EQ(g().Screen.SelectedFighter, enemy);
  EXPECT_EQ(lines()[2], "Боец видит противника:");
  EXPECT_EQ(me().SelfExam, -1);
  press(MouseButton::Left, SelfLeftHalfX, SpriteY);
  EXPECT_EQ(lines().back(), "   боеспособность: 100%");
  EXPECT_EQ(me().Direction, 5);
  EXPECT_EQ(me().SelfExam, 0);
}

TEST_F(PlayerInput, ExaminingGroundDoesNothing) {
  g().Screen.ActionMode = ActionMode::Examine;
  press(MouseButton::Left, 500, 300);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(calls(), (Calls{"SetShapeOD", "UpdatePicture1"}));
}

// In strike mode a press on an ally is refused with a line and a press on oneself gives the self
// report. Neither costs points.
TEST_F(PlayerInput, StrikingAnAllyOrOneselfSpendsNothing) {
  const Long ally = addAlly();
  g().Screen.ActionMode = ActionMode::Strike;
  press(MouseButton::Left, 220, SpriteY);
  EXPECT_EQ(g().Screen.SelectedFighter, ally);
  EXPECT_EQ(lines(), (Lines{"Боец не хочет бить своих"}));
  // Sand in the eyes adds its own line to the report, which shows that the fighter's present state
  // is described.
  me().SandInEyes() = True;
  me().SelfExam = -1;
  press(MouseButton::Left, SelfLeftHalfX, SpriteY);
  EXPECT_EQ(lines(), (Lines{"Боец не хочет бить своих", "Боец изучает себя:", "   глаза в песке,",
                            "   боеспособность: 100%"}));
  // A self report made in strike mode leaves SelfExam at -1, so the first press on oneself in
  // examine mode will still report before any turning.
  EXPECT_EQ(me().SelfExam, -1);
  EXPECT_EQ(me().ActionPoints, 20);
  EXPECT_EQ(stage.F(ally).Hits, 22);
}

TEST_F(PlayerInput, StrikingAnEnemyPerformsTheSelectedBlow) {
  // The neighbour's sprite starts at 326 and shares the strip up to 343 with ours, where our
  // fighter would be picked. The press at 360 is past it.
  const Long enemy = addEnemy(2, 0);  // a neighbour; its sprite beyond ours from x = 344
  g().Screen.ActionMode = ActionMode::Strike;
  // A seeded generator makes the blow repeatable. Whether it lands is not checked, just that a
  // punch of speed 2 costs its 3 points, that Busy is released and that something is told.
  g().setRandom(std::make_unique<SeededRandom>(7));
  me().BlowType = Punch;
  me().BlowSpeed = 2;
  press(MouseButton::Left, 360, SpriteY);
  EXPECT_EQ(g().Screen.SelectedFighter, enemy);
  EXPECT_EQ(me().ActionPoints, 20 - 3);
  EXPECT_FALSE(g().Busy);
  EXPECT_FALSE(lines().empty());
}

// The modes run from move (0) to examine (1) to strike (2) and back to move. SelfExam is set to 0
// in each round, so each change of mode has to reset it to -1.
TEST_F(PlayerInput, TheRightButtonCyclesTheModesAndForgetsTheSelfReport) {
  for (Byte expected : {1, 2, 0, 1}) {
    me().SelfExam = 0;
    EXPECT_EQ(press(MouseButton::Right, SelfLeftHalfX, SpriteY), InputOutcome::None);
    EXPECT_EQ(g().Screen.ActionMode, expected);
    EXPECT_EQ(me().SelfExam, -1);
  }
  // The right button changes the mode but also selects the fighter under the pointer, like a left
  // press.
  EXPECT_EQ(g().Screen.SelectedFighter, self);
}

// The press just returns EndTurn and touches neither the view nor the fighter; acting on the
// outcome is left to the caller.
TEST_F(PlayerInput, TheMiddleButtonEndsTheTurnAndNothingElse) {
  EXPECT_EQ(press(MouseButton::Middle, 350, 190), InputOutcome::EndTurn);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(me().X, 0);
}

// Points are checked after the press has been handled. Two turns of one point each take 2 to 0, so
// the second returns EndTurn. With no points left even a button that has no action of its own
// returns it.
TEST_F(PlayerInput, APressThatLeavesNoPointEndsTheTurn) {
  g().Screen.ActionMode = ActionMode::Examine;
  me().SelfExam = 0;
  me().ActionPoints = 2;
  EXPECT_EQ(press(MouseButton::Left, SelfRightHalfX, SpriteY), InputOutcome::None);
  EXPECT_EQ(press(MouseButton::Left, SelfRightHalfX, SpriteY), InputOutcome::EndTurn);
  EXPECT_EQ(me().ActionPoints, 0);
  me().ActionPoints = 0;
  EXPECT_EQ(press(MouseButton::Other, 500, 300), InputOutcome::EndTurn);
}

// --- presses outside a fight ---

TEST_F(PlayerInput, AWaitingCommandGetsTheCellUnderThePressAndNothingElseHappens) {
  g().FightActive = false;
  g().Screen.MoveMode = true;
  // The pixel (330, 150) lies four rows up, (190 - 150) / 10 = 4, in cell (0, 4). It is also on
  // our fighter's right half, so the unchanged direction shows that the waiting command took the
  // press away from the turning.
  press(MouseButton::Left, SelfRightHalfX, SpriteY);
  EXPECT_FALSE(g().Screen.MoveMode);
  EXPECT_TRUE(g().Screen.MoveTargetValid);
  EXPECT_EQ(g().Screen.MoveTargetX, 0);
  EXPECT_EQ(g().Screen.MoveTargetY, 4);
  EXPECT_EQ(me().Direction, 0);
  EXPECT_EQ(g().Screen.SelectedFighter, self);
  g().Screen.MoveMode = true;
  // Any button answers the command. This press is off the field, in row 19: the wait ends all the
  // same, and the coordinates are written but marked invalid, so MoveTargetValid must be read
  // before them.
  press(MouseButton::Right, 320, 0);
  EXPECT_FALSE(g().Screen.MoveMode);
  EXPECT_FALSE(g().Screen.MoveTargetValid);
  EXPECT_EQ(g().Screen.MoveTargetY, 19);
  EXPECT_TRUE(calls().empty());
}

// Outside a fight turning is free of modes and reports: the right half adds one to the direction
// and the left half takes one off, modulo six. So 5 becomes 0 on the right, and 0 becomes 5 on the
// left.
TEST_F(PlayerInput, ALeftClickTurnsAFighterByTheHalfClicked) {
  g().FightActive = false;
  struct Case {
    Long before;
    double x;
    Long after;
  };
  for (const Case& c : {Case{0, SelfRightHalfX, 1}, Case{0, SelfLeftHalfX, 5},
                        Case{5, SelfRightHalfX, 0}, Case{3, SelfLeftHalfX, 2}}) {
    calls().clear();
    me().Direction = c.before;
    press(MouseButton::Left, c.x, SpriteY);
    EXPECT_EQ(me().Direction, c.after) << c.before << " " << c.x;
    EXPECT_EQ(calls(), (Calls{"UpdateCritter 1"}));
  }
  calls().clear();
  press(MouseButton::Left, 500, 300);
  EXPECT_TRUE(calls().empty());
}

// A right press on a fighter opens his menu, and on bare ground the main menu, with the selection
// cleared to 0. The middle press at the end leaves no call behind, as there is no turn to end.
TEST_F(PlayerInput, TheRightButtonPopsUpTheFighterMenuOrTheMainMenu) {
  g().FightActive = false;
  const Long enemy = addEnemy();
  g().Rules[Rule::Palm] = false;
  press(MouseButton::Right, SelfLeftHalfX, SpriteY);
  press(MouseButton::Right, EnemyX, SpriteY);
  EXPECT_EQ(g().Screen.SelectedFighter, enemy);
  press(MouseButton::Right, 500, 300);
  EXPECT_EQ(g().Screen.SelectedFighter, 0);
  press(MouseButton::Middle, 500, 300);
  EXPECT_EQ(calls(),
            (Calls{"PopupFighterMenu - B H -", "PopupFighterMenu A - - C", "PopupMainMenu 1011"}));
}

// --- the action panel ---

TEST_F(PlayerInput, APanelClickOutsideAFightOnlyHidesTheCursors) {
  g().FightActive = false;
  g().Screen.Marks.curMove.visible = g().Screen.Marks.curTarget.visible =
      g().Screen.Marks.curPointer.visible = true;
  // Fighter 0 is the template, and a panel press outside a fight must leave his blow type alone.
  const Long before = g().F(0).BlowType;
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Right), InputOutcome::None);
  EXPECT_FALSE(marks().curMove.visible || marks().curTarget.visible || marks().curPointer.visible);
  EXPECT_EQ(calls(), (Calls{"ShowPointerMarks"}));
  EXPECT_EQ(g().F(0).BlowType, before);
}

// Each right press moves to the next of the five blow types, starting from Punch and wrapping from
// 4 to 0. The first press also leaves strike mode for move mode.
TEST_F(PlayerInput, ARightClickOnThePanelAdvancesTheBlowTypeInMoveMode) {
  g().Screen.ActionMode = ActionMode::Strike;
  for (Long expected : {1, 2, 3, 4, 0}) {
    EXPECT_EQ(PanelMouseDown(g(), MouseButton::Right), InputOutcome::None);
    EXPECT_EQ(me().BlowType, expected);
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  }
  EXPECT_EQ(calls().back(), "UpdatePicture1");
}

// The speed advances only if strike mode is already on and the blow is a punch; from 4 it wraps to
// 0. From another mode the first click merely switches to strike mode, and other blow types leave
// the speed as it is.
TEST_F(PlayerInput, ALeftClickOnThePanelStrikesAndCyclesThePunchSpeedInStrikeMode) {
  struct Case {
    Long type, speed;
    Byte mode;
    Long speedAfter;
  };
  for (const Case& c :
       {Case{Punch, 4, ActionMode::Strike, 0}, Case{Punch, 1, ActionMode::Strike, 2},
        Case{Punch, 1, ActionMode::Move, 1}, Case{Punch, 1, ActionMode::Examine, 1},
        Case{Push, 1, ActionMode::Strike, 1}, Case{SurfaceAction, 3, ActionMode::Strike, 3}}) {
    // On this surface the surface action is an ordinary blow, so its row ends in strike mode too
    // and does not start a panel action.
    g().Surface = Surface::Desert;
    me().BlowType = c.type;
    me().BlowSpeed = c.speed;
    g().Screen.ActionMode = c.mode;
    EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
    EXPECT_EQ(me().BlowSpeed, c.speedAfter) << c.type << " " << c.speed << " " << int(c.mode);
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  }
}

// Three fighters on a surface where the surface action puts out the light: ours is number 1, an
// enemy number 2 and romeo number 3. Our fighter has exactly the 6 points the action needs, and
// the mode starts as strike to show that the action returns it to move.
class PuttingOutTheLight : public PlayerInput {
 protected:
  PuttingOutTheLight() : PlayerInput(0, 3) {
    addEnemy();
    romeo = addEnemy(-6, -4);
    me().BlowType = SurfaceAction;
    me().ActionPoints = 6;
    g().Screen.ActionMode = ActionMode::Strike;
  }
  Long romeo = 0;
};

// One point short, the action is refused before the player is asked: the calls hold no question,
// just the marks and the panel refresh.
TEST_F(PuttingOutTheLight, NeedsSixPoints) {
  me().ActionPoints = 5;
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
  EXPECT_EQ(lines(), (Lines{"Боец не успевает дать сигнал"}));
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  EXPECT_EQ(calls(), (Calls{"ShowPointerMarks", "UpdatePicture1"}));
}

TEST_F(PuttingOutTheLight, NoMeansNothingHappens) {
  // Prepares the player's answer to the question; the false here is a "no".
  stage.view.yesNoAnswers = {false};
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
  EXPECT_EQ(calls(), (Calls{"ShowPointerMarks", "AskYesNo [] exclamation Потушить свет и скрыться?",
                            "UpdatePicture1"}));
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  EXPECT_TRUE(isTrue(me().OnField));
}

struct LightCase {
  const char* name;
  Long episode;
  bool romeoBrokeTheRules;
  // The result the fight holds before the light goes out. Anything other than None means it is
  // already decided and must be kept.
  Byte resultBefore;
  Byte resultAfter;
  Lines lines;
  std::string record;  // the letter appended to the statistics, empty for none
};

class LightResults : public PuttingOutTheLight, public ::testing::WithParamInterface<LightCase> {};

// Whatever the result, agreeing clears the field: the background goes dark, all three fighters
// leave it, and the outcome tells the caller to press the start and stop button.
TEST_P(LightResults, HideEverybodyAndEndTheFight) {
  const LightCase& c = GetParam();
  g().Episode = c.episode;
  g().FightResult = c.resultBefore;
  stage.F(romeo).RuleBreaker = toBoolean(c.romeoBrokeTheRules);
  g().Busy = false;
  // The fight's name becomes the name of the statistics file, 1.stat in the Vesk folder, which is
  // created on the next line to receive it.
  g().FightName = "1";
  std::filesystem::create_directories(stage.folder / "Vesk");
  stage.view.yesNoAnswers = {true};
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::PressStartStop);
  EXPECT_EQ(g().FightResult, c.resultAfter);
  // Just the first letter is compared. Taking it from empty text yields empty text, which matches
  // the row where nothing is recorded.
  EXPECT_EQ(test::readFile(stage.folder / "Vesk/1.stat").substr(0, 1), c.record);
  // The narration leaves out the announcement of the result, which the full list of lines contains
  // in the next test.
  EXPECT_EQ(stage.narration(), c.lines);
  for (Long n = 1; n <= 3; ++n) EXPECT_FALSE(isTrue(stage.F(n).OnField)) << n;
  EXPECT_EQ(stage.view.callsStartingWith("SetBackground"),
            (Calls{"SetBackground " + (stage.folder / "Master.dat/Dark.bmp").string()}));
  EXPECT_EQ(stage.view.callsStartingWith("SetCritterVisible"),
            (Calls{"SetCritterVisible 1 0", "SetCritterVisible 2 0", "SetCritterVisible 3 0"}));
  EXPECT_EQ(stage.sounds(), (Lines{"Sounds/misc/Toggle.wav"}));
  EXPECT_FALSE(g().Busy);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
}

// Victory needs three things together: the first episode, a romeo who broke the rules, and no
// result so far. Drop either of the first two and the fight is a draw. With a result already set,
// it stays, and neither a line nor a letter is added.
INSTANTIATE_TEST_SUITE_P(PlayerInput, LightResults,
                         ::testing::Values(LightCase{"HidingFromTheRuleBreakingRomeoWins",
                                                     Episode::FirstContact,
                                                     true,
                                                     FightResult::None,
                                                     FightResult::Victory,
                                                     {"Боец скрылся от подлого Ромео"},
                                                     "V"},
                                           LightCase{"AnHonestRomeoMakesItADraw",
                                                     Episode::FirstContact,
                                                     false,
                                                     FightResult::None,
                                                     FightResult::Neutral,
                                                     {},
                                                     "N"},
                                           LightCase{"AnyOtherEpisodeIsADraw",
                                                     Episode::DesertSurvival,
                                                     true,
                                                     FightResult::None,
                                                     FightResult::Neutral,
                                                     {},
                                                     "N"},
                                           LightCase{"AResultAlreadyRecordedStays",
                                                     Episode::FirstContact,
                                                     true,
                                                     FightResult::Defeat,
                                                     FightResult::Defeat,
                                                     {},
                                                     ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the sound option off the switch click is dropped, while the lines are still written, the
// escape first and the result after it.
TEST_F(PuttingOutTheLight, TheResultIsAnnouncedAndTheSoundNeedsTheSwitches) {
  stage.F(romeo).RuleBreaker = True;
  stage.view.yesNoAnswers = {true};
  g().Options.SoundOn = false;
  PanelMouseDown(g(), MouseButton::Left);
  EXPECT_EQ(lines(), (Lines{"Боец скрылся от подлого Ромео", "Победа"}));
  EXPECT_TRUE(stage.sounds().empty());
}

class StoneSearch : public PlayerInput {
 protected:
  StoneSearch() : PlayerInput(3, 2) {
    me().BlowType = SurfaceAction;
    // A used stone is the condition for searching; with a stone still at hand the same click would
    // select the throw.
    me().StoneUsed() = True;
    me().ActionPoints = 6;
  }
};

TEST_F(StoneSearch, NeedsSixPoints) {
  me().ActionPoints = 5;
  // The script is empty because the refusal comes before any chance is rolled. The same holds in
  // the next test, where the player declines.
  script({});
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
  EXPECT_EQ(lines(), (Lines{"Боец не успевает поискать камень"}));
  EXPECT_EQ(me().ActionPoints, 5);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
}

TEST_F(StoneSearch, NoMeansNothingHappens) {
  script({});
  stage.view.yesNoAnswers = {false};
  g().Screen.ActionMode = ActionMode::Strike;
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
  EXPECT_EQ(me().ActionPoints, 6);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  EXPECT_EQ(stage.view.callsStartingWith("AskYesNo"),
            (Calls{"AskYesNo [] exclamation Поискать камень где-нибудь рядом?"}));
}

struct SearchCase {
  const char* name;
  // Age 0 is the child, who finds a stone whatever the roll.
  Long sex, age;
  double roll;
  Long points;
  bool found;
  std::string line;
  InputOutcome outcome;
};

class StoneSearches : public StoneSearch, public ::testing::WithParamInterface<SearchCase> {};

// A roll of 0.5 or more finds a stone, so 0.5 succeeds and 0.4999 fails. The 6 points are spent
// either way, and the wording of the line follows the fighter's sex.
TEST_P(StoneSearches, CostSixPointsAndFindAStoneHalfTheTimeOrAlwaysForAChild) {
  const SearchCase& c = GetParam();
  me().Sex = c.sex;
  me().Age = c.age;
  me().ActionPoints = c.points;
  script({c.roll});
  stage.view.yesNoAnswers = {true};
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), c.outcome);
  // Each row uses up its single roll, the child's too: his certain success does not skip the draw,
  // so the sequence of random numbers stays the same for everybody.
  EXPECT_EQ(stage.scripted->remaining(), 0u);
  EXPECT_EQ(me().ActionPoints, c.points - 6);
  EXPECT_EQ(lines(), (Lines{c.line}));
  // Finding a stone clears StoneUsed, which makes the surface action a throw again.
  EXPECT_EQ(isTrue(me().StoneUsed()), !c.found);
  EXPECT_EQ(stage.sounds(), c.found ? Lines{"Sounds/stone/05.wav"} : Lines{});
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  const Calls tail(calls().end() - 2, calls().end());
  EXPECT_EQ(tail, (Calls{"SetShapeOD", "UpdatePicture1"}));
}

// The outcome follows from the points left: 6 - 6 = 0 ends the turn whether or not a stone was
// found, while 8 - 6 = 2 keeps it.
INSTANTIATE_TEST_SUITE_P(
    PlayerInput, StoneSearches,
    ::testing::Values(SearchCase{"AManFindsOne", 0, 1, 0.5, 6, true, "Боец подобрал камень",
                                 InputOutcome::EndTurn},
                      SearchCase{"AManFindsNone", 0, 1, 0.4999, 6, false,
                                 "Боец не нашёл подходящего камня", InputOutcome::EndTurn},
                      SearchCase{"AWomanFindsOne", 1, 1, 0.9, 6, true, "Боец подобрала камень",
                                 InputOutcome::EndTurn},
                      SearchCase{"AWomanFindsNone", 1, 1, 0.0, 6, false,
                                 "Боец не нашла подходящего камня", InputOutcome::EndTurn},
                      SearchCase{"AChildAlwaysFindsOne", 0, 0, 0.1, 6, true, "Боец подобрал камень",
                                 InputOutcome::EndTurn},
                      SearchCase{"PointsLeftKeepTheTurn", 0, 1, 0.9, 8, true,
                                 "Боец подобрал камень", InputOutcome::None}),
    [](const auto& info) { return std::string(info.param.name); });

// With the stone unused the surface action is a normal blow, so no question is asked and the click
// goes to strike mode.
TEST_F(StoneSearch, WithAStoneAtHandTheClickSelectsTheThrow) {
  me().StoneUsed() = False;
  EXPECT_EQ(PanelMouseDown(g(), MouseButton::Left), InputOutcome::None);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  EXPECT_TRUE(stage.view.callsStartingWith("AskYesNo").empty());
}

TEST(PanelPress, OnlyThePanelItsLampsAndTheBlowSpeedAndPriceLabelsHandTheirPressesOn) {
  const std::pair<PanelControl, bool> table[] = {
      {PanelControl::Panel, true},      {PanelControl::Lamp, true},
      {PanelControl::BlowLabel, true},  {PanelControl::SpeedBox, true},
      {PanelControl::SpeedLabel, true}, {PanelControl::Cost, true},
      {PanelControl::Name, false},      {PanelControl::Knife, false},
      {PanelControl::Stone, false},     {PanelControl::Aim, false},
  };
  // A control answered with false keeps its press to itself, as the aim icons do with their own
  // click.
  for (const auto& [control, reaches] : table)
    EXPECT_EQ(PressReachesPanel(control), reaches) << static_cast<int>(control);
}

// Clicking the icon with index 0 sets AimInjure and brings up the one with index 1, whose click
// clears it again. Each swap redraws the panel once.
TEST_F(PlayerInput, AnAimIconSwapsTheAim) {
  me().AimInjure = False;
  DangerClick(g(), 0);
  EXPECT_TRUE(isTrue(me().AimInjure));
  EXPECT_TRUE(DescribePanel(g()).dangerVisible[1]);
  DangerClick(g(), 1);
  EXPECT_FALSE(isTrue(me().AimInjure));
  EXPECT_EQ(calls(), (Calls{"UpdatePicture1", "UpdatePicture1"}));
}

// --- hot keys ---

struct KeyGroup {
  const char* name;
  // Both cases of the Latin letter and of the Cyrillic letter on the same key, so the hot key
  // works whichever layout is active.
  std::u32string characters;
};

// The Latin C and the Cyrillic С look alike but are different characters; both pairs are needed.
const KeyGroup CardKeys{"Card", U"CcСс"};
const KeyGroup EndTurnKeys{"EndTurn", U"ZzЯя"};
const KeyGroup ExamineKeys{"Examine", U"QqЙй"};
const KeyGroup MoveKeys{"Move", U"WwЦц"};

TEST_F(PlayerInput, TheCardKeysShowTheCurrentFightersCard) {
  for (char32_t c : CardKeys.characters) {
    calls().clear();
    // The selection is cleared each time, so the card must come from the current fighter and the
    // key has to select him itself.
    g().Screen.SelectedFighter = 0;
    EXPECT_EQ(KeyPress(g(), c), InputOutcome::None);
    EXPECT_EQ(g().Screen.SelectedFighter, self);
    EXPECT_EQ(calls(), (Calls{"ShowPersonageEditor card"})) << static_cast<long>(c);
  }
  // Outside a fight there is no current fighter to fall back on: the card shows whoever is
  // selected, and with nobody selected the key does nothing.
  g().FightActive = false;
  for (const auto& [selected, expected] :
       {std::pair<Long, Calls>{0, {}},
        std::pair<Long, Calls>{self, {"ShowPersonageEditor card"}}}) {
    calls().clear();
    g().Screen.SelectedFighter = selected;
    KeyPress(g(), U'с');
    EXPECT_EQ(calls(), expected);
  }
}

TEST_F(PlayerInput, TheEndTurnKeysEndTheTurnOnlyInAFight) {
  for (char32_t c : EndTurnKeys.characters)
    EXPECT_EQ(KeyPress(g(), c), InputOutcome::EndTurn) << static_cast<long>(c);
  g().FightActive = false;
  for (char32_t c : EndTurnKeys.characters) EXPECT_EQ(KeyPress(g(), c), InputOutcome::None);
  EXPECT_TRUE(calls().empty());
}

TEST_F(PlayerInput, TheModeKeysSwitchTheModeAndRefreshTheCursorAtOnce) {
  addEnemy();
  // Gives the refresh a stored position over the enemy; without it the mode keys would have no
  // place at which to show the new marks.
  move(EnemyX, SpriteY);
  for (char32_t c : ExamineKeys.characters) {
    g().Screen.ActionMode = ActionMode::Strike;
    calls().clear();
    EXPECT_EQ(KeyPress(g(), c), InputOutcome::None);
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Examine) << static_cast<long>(c);
    // Changing the mode by key repaints the marks once and does not refresh the panel picture.
    EXPECT_EQ(calls(), (Calls{"ShowPointerMarks"}));
    EXPECT_TRUE(marks().curPointer.visible && marks().imgLook.visible);
  }
  for (char32_t c : MoveKeys.characters) {
    g().Screen.ActionMode = ActionMode::Examine;
    KeyPress(g(), c);
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move) << static_cast<long>(c);
    EXPECT_TRUE(marks().curMove.visible);
    EXPECT_FALSE(marks().curPointer.visible);
  }
}

TEST_F(PlayerInput, OtherCharactersDoNothing) {
  g().Screen.ActionMode = ActionMode::Strike;
  // The x, A and 0 are three plain characters here, not an escape. The 0 and the 6 stand just
  // outside the range of the digit keys 1 to 5.
  for (char32_t c : std::u32string(U"xA0 6Жж")) {
    EXPECT_EQ(KeyPress(g(), c), InputOutcome::None);
  }
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  EXPECT_TRUE(calls().empty());
}

TEST_F(PlayerInput, OneCyclesTheFivePunchSpeedsInStrikeMode) {
  g().Screen.ActionMode = ActionMode::Strike;
  me().BlowType = Punch;
  me().BlowSpeed = 0;
  const char* names[] = {"Быстрый", "Обычный", "Сильный", "Размашистый", "Молниеносный"};
  // Indexed by the speed the panel reports, while the list above is in the order of the presses.
  // The first press goes from speed 0 to 1, the second entry here, and the fifth wraps to 0, the
  // first entry.
  const char* speedNames[] = {"Молниеносный", "Быстрый", "Обычный", "Сильный", "Размашистый"};
  for (Long i = 0; i < 5; ++i) {
    KeyPress(g(), U'1');
    EXPECT_EQ(me().BlowSpeed, (i + 1) % 5);
    EXPECT_EQ(speedNames[DescribePanel(g()).frontSpeed], std::string(names[i]));
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
  }
}

// The first press of 1 is spent on the mode and leaves the speed at 2; the second, now in strike
// mode, raises it to 3.
TEST_F(PlayerInput, OneInMoveOrExamineModeOnlySwitchesToStrike) {
  for (Byte mode : {0, 1}) {
    me().BlowType = Punch;
    me().BlowSpeed = 2;
    g().Screen.ActionMode = mode;
    KeyPress(g(), U'1');
    EXPECT_EQ(me().BlowSpeed, 2);
    EXPECT_EQ(g().Screen.ActionMode, ActionMode::Strike);
    KeyPress(g(), U'1');
    EXPECT_EQ(me().BlowSpeed, 3);
  }
}

struct DigitCase {
  const char* name;
  Long surface;
  bool stoneUsed;
  Long typeBefore, speedBefore;
  Byte modeBefore;
  char32_t key;
  Long typeAfter, speedAfter;
  Byte modeAfter;
};

class Digits : public PlayerInput, public ::testing::WithParamInterface<DigitCase> {};

// Choosing a type keeps the speed, and the mode afterwards depends on whether the choice is a blow
// or a panel action. The panel and the marks are refreshed in each row, even where nothing
// changed.
TEST_P(Digits, SelectTheBlowTypeAndTheMode) {
  const DigitCase& c = GetParam();
  g().Surface = c.surface;
  me().StoneUsed() = toBoolean(c.stoneUsed);
  me().BlowType = c.typeBefore;
  me().BlowSpeed = c.speedBefore;
  g().Screen.ActionMode = c.modeBefore;
  g().Screen.Marks.curTarget.visible = true;
  EXPECT_EQ(KeyPress(g(), c.key), InputOutcome::None);
  EXPECT_EQ(me().BlowType, c.typeAfter);
  EXPECT_EQ(me().BlowSpeed, c.speedAfter);
  EXPECT_EQ(g().Screen.ActionMode, c.modeAfter);
  EXPECT_EQ(calls(), (Calls{"UpdatePicture1", "ShowPointerMarks"}));
}

// Key 4 leads to strike mode where the surface action is aimed at somebody, and to move mode where
// it is done by clicking the panel. On slabs StoneUsed tells the two apart: a stone at hand is
// thrown, a used one has to be searched for.
INSTANTIATE_TEST_SUITE_P(
    PlayerInput, Digits,
    ::testing::Values(DigitCase{"PalmAgainChangesOnlyTheMode", Surface::Gym, false, Palm, 3,
                                ActionMode::Move, U'2', Palm, 3, ActionMode::Strike},
                      DigitCase{"PalmAgainInStrikeModeChangesNothing", Surface::Gym, false, Palm, 3,
                                ActionMode::Strike, U'2', Palm, 3, ActionMode::Strike},
                      DigitCase{"PunchFromAnotherTypeKeepsTheSpeed", Surface::Gym, false, Push, 4,
                                ActionMode::Strike, U'1', Punch, 4, ActionMode::Strike},
                      DigitCase{"Push", Surface::Desert, false, Punch, 1, ActionMode::Examine, U'3',
                                Push, 1, ActionMode::Strike},
                      DigitCase{"Kick", Surface::Desert, false, Punch, 1, ActionMode::Move, U'5',
                                KickBlow, 1, ActionMode::Strike},
                      DigitCase{"SandIsABlow", Surface::Desert, false, Punch, 1, ActionMode::Move,
                                U'4', SurfaceAction, 1, ActionMode::Strike},
                      DigitCase{"TrippingIsABlow", Surface::Glade, true, Punch, 1, ActionMode::Move,
                                U'4', SurfaceAction, 1, ActionMode::Strike},
                      DigitCase{"TheLightIsAPanelAction", Surface::Gym, false, Punch, 1,
                                ActionMode::Strike, U'4', SurfaceAction, 1, ActionMode::Move},
                      DigitCase{"TheStoneSearchIsAPanelAction", Surface::Slabs, true, Punch, 1,
                                ActionMode::Strike, U'4', SurfaceAction, 1, ActionMode::Move},
                      DigitCase{"AStoneAtHandIsThrown", Surface::Slabs, false, Punch, 1,
                                ActionMode::Move, U'4', SurfaceAction, 1, ActionMode::Strike}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInput, DigitsWhileBusyDoNothing) {
  g().Busy = true;
  g().Screen.ActionMode = ActionMode::Move;
  KeyPress(g(), U'3');
  EXPECT_EQ(me().BlowType, Punch);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
  EXPECT_TRUE(calls().empty());
}

TEST_F(PlayerInput, DigitsOutsideAFightOnlyHideAndRefreshTheCursors) {
  g().FightActive = false;
  // A full copy of the template fighter, compared as a whole afterwards, so a digit that changed
  // any compared field of his outside a fight would be noticed.
  const Fighter templateBefore = g().F(0);
  for (char32_t c : std::u32string(U"12345")) {
    calls().clear();
    g().Screen.Marks.curTarget.visible = true;
    KeyPress(g(), c);
    EXPECT_EQ(calls(), (Calls{"ShowPointerMarks"}));
    EXPECT_FALSE(marks().curTarget.visible);
  }
  EXPECT_EQ(g().F(0), templateBefore);
  EXPECT_EQ(me().BlowType, Punch);
  EXPECT_EQ(g().Screen.ActionMode, ActionMode::Move);
}

// --- key releases ---

TEST_F(PlayerInput, KeyReleasesShowTheHelpTheDisplayHintAndTheScreenshotNote) {
  struct Case {
    ReleasedKey key;
    KeyModifiers modifiers;
    Calls expected;
  };
  const std::string note =
      "ShowMessage [] information Снимок всего экрана делает клавиша PrintScreen (PrtSc), снимок "
      "окна игры — Alt+PrintScreen.\r\nКуда он попадёт, в файл или в буфер обмена, решает рабочий "
      "стол.";
  // Enter needs Alt and no Shift, while Ctrl makes no difference. F11 together with Alt does
  // nothing, so the plain key alone switches the screen.
  const Case cases[] = {
      {ReleasedKey::Enter, {.alt = true}, {"ShowDisplayModeHint"}},
      {ReleasedKey::Enter, {.ctrl = true, .alt = true}, {"ShowDisplayModeHint"}},
      {ReleasedKey::Enter, {}, {}},
      {ReleasedKey::Enter, {.ctrl = true}, {}},
      {ReleasedKey::Enter, {.shift = true, .alt = true}, {}},
      {ReleasedKey::F1, {}, {"ShowHelp"}},
      {ReleasedKey::F12, {}, {note}},
      {ReleasedKey::F11, {.alt = true}, {}},
      {ReleasedKey::Other, {.alt = true}, {}},
  };
  for (const Case& c : cases) {
    calls().clear();
    KeyUp(g(), c.key, c.modifiers);
    EXPECT_EQ(calls(), c.expected) << static_cast<int>(c.key);
  }
}

// The switch changes the option of the running game and the stored preference together, and the
// view is told once. Pressing it again brings both back.
TEST_F(PlayerInput, F11SwitchesFullScreenForTheRunAndThePreferences) {
  g().Options.FullScreen = false;
  g().preferences.FullScreen = false;
  for (const bool expected : {true, false}) {
    calls().clear();
    KeyUp(g(), ReleasedKey::F11, {});
    EXPECT_EQ(g().Options.FullScreen, expected);
    EXPECT_EQ(g().preferences.FullScreen, expected);
    EXPECT_EQ(calls(), (Calls{"PreferencesChanged"}));
  }
}

// Refreshing takes the stored pointer position through the same steps as a real move, so the marks
// wiped from the screen state are worked out anew: 400 and 150 give 384 and 135.
TEST_F(PlayerInput, RefreshingTheCursorReplaysTheLastPosition) {
  g().Screen.ActionMode = ActionMode::Strike;
  move(EnemyX, SpriteY);
  g().Screen.Marks = PointerMarks{};
  RefreshCursor(g());
  EXPECT_EQ(marks().curTarget, (Mark{true, 384, 135}));
}

}  // namespace
}  // namespace tv
