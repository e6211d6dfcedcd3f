// What a strike-mode click would do, told before it: a table of situations (a blow in front, one
// that needs a turn, too far, too few points with and without the turn, a fighter who is down,
// an ally, oneself, sand, the stone, the light, the knife) with the verdict and the note the
// player reads, the click that then does what the note said (the protocol's own line kept, the
// reason under it as a hint), the note beside the strike mark, and the panel's price with the
// turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattlefieldDrawing.h"
#include "control/PlayerInput.h"
#include "control/StrikePreview.h"
#include "fight/BlowCatalogue.h"
#include "support/FightFixture.h"
#include "support/SpriteMaskSetup.h"

namespace tv {
namespace {

using test::FightStage;
using Lines = std::vector<std::string>;

constexpr Byte StrikeMode = 2;

// The player's fighter Иван (row 1) at (0, 0) facing right, in movement class 1, with the
// ordinary punch (3 points) and 20 points; the enemy Пётр (row 2) beside it, facing it.
class Strike : public ::testing::Test {
 protected:
  Strike() {
    test::PaintAllMasksSolid(g().Screen.Masks);
    stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0, .human = true});
    stage.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
    g().CurrentFighter = 1;
    g().Screen.ActionMode = StrikeMode;
    me().BlowType = Punch;
    me().BlowSpeed = 2;
  }
  Game& g() { return stage.g(); }
  Fighter& me() { return stage.F(1); }
  // A pixel of fighter n's picture clear of the fighter at (0, 0).
  static PixelPoint pixelOf(const Fighter& f) {
    const PixelPoint origin = SpriteOrigin(f.X, f.Y);
    return {origin.x + 44, origin.y + 48};
  }
  void pointAt(Long n) {
    const PixelPoint p = n == 1 ? PixelPoint{300, 150} : pixelOf(stage.F(n));
    FormMouseMove(g(), MouseButton::None, p.x, p.y);
  }
  void clickOn(Long n) {
    const PixelPoint p = n == 1 ? PixelPoint{300, 150} : pixelOf(stage.F(n));
    FormMouseDown(g(), MouseButton::Left, p.x, p.y);
  }

  FightStage stage;
};

struct PreviewCase {
  const char* name;
  std::function<void(FightStage&)> setup;
  Long target;
  StrikeVerdict verdict;
  BlowRefusal refusal;
  const char* note;
};

class Previews : public Strike, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Previews, TellTheVerdictAndItsReason) {
  const PreviewCase& c = GetParam();
  c.setup(stage);
  const StrikePreview preview = PreviewStrike(g(), c.target);
  EXPECT_EQ(preview.verdict, c.verdict);
  EXPECT_EQ(preview.check.refusal, c.refusal);
  EXPECT_EQ(StrikeNote(g(), preview), c.note);
}

// The click then does what the note told: the protocol's own line word for word, the note under
// it as a hint that is not part of the story; a blow that can be struck is struck, with no hint.
TEST_P(Previews, TheClickDoesWhatTheNoteTold) {
  const PreviewCase& c = GetParam();
  c.setup(stage);
  const StrikePreview preview = PreviewStrike(g(), c.target);
  const Long pointsBefore = me().ActionPoints;
  clickOn(c.target);
  const Lines& lines = stage.protocol.lines;
  switch (c.verdict) {
    case StrikeVerdict::Allowed:
      EXPECT_EQ(me().ActionPoints, pointsBefore - preview.check.price());
      EXPECT_TRUE(stage.protocol.hints.empty());
      break;
    case StrikeVerdict::Self:
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], "Иван изучает себя:");
      EXPECT_TRUE(stage.protocol.hints.empty());
      break;
    case StrikeVerdict::Ally:
      EXPECT_EQ(lines, Lines{"Иван не хочет бить своих"});
      EXPECT_EQ(stage.protocol.hints, Lines{c.note});
      break;
    case StrikeVerdict::Refused: {
      const std::string words = RefusalWords(c.refusal);
      EXPECT_EQ(lines, words.empty() ? Lines{} : Lines{"Иван" + words});
      EXPECT_EQ(stage.protocol.hints, Lines{c.note});
      EXPECT_EQ(me().ActionPoints, pointsBefore);
      break;
    }
  }
}

void place(FightStage& s, Long n, Long x, Long y) {
  s.F(n).X = x;
  s.F(n).Y = y;
  RebuildOccupancy(s.g());
}

INSTANTIATE_TEST_SUITE_P(
    Strike, Previews,
    ::testing::Values(
        PreviewCase{"InFront", [](FightStage&) {}, 2, StrikeVerdict::Allowed, BlowRefusal::None,
                    "удар за 3 ОД (есть 20)"},
        PreviewCase{"AfterATurn", [](FightStage& s) { place(s, 2, 1, 1); }, 2,
                    StrikeVerdict::Allowed, BlowRefusal::None,
                    "поворот и удар за 4 ОД (1 + 3, есть 20)"},
        PreviewCase{"TooFar", [](FightStage& s) { place(s, 2, 4, 0); }, 2, StrikeVerdict::Refused,
                    BlowRefusal::OutOfReach, "слишком далеко: бить можно только соседа"},
        PreviewCase{"TurnNeeded",
                    [](FightStage& s) {
                      place(s, 2, 1, 1);
                      s.F(1).ActionPoints = 3;
                    },
                    2, StrikeVerdict::Refused, BlowRefusal::PointsShort,
                    "нужно повернуться (1 ОД) и ударить (3 ОД), осталось 3 ОД"},
        PreviewCase{"PointsShort", [](FightStage& s) { s.F(1).ActionPoints = 2; }, 2,
                    StrikeVerdict::Refused, BlowRefusal::PointsShort,
                    "нужно 3 ОД на удар, осталось 2 ОД"},
        PreviewCase{"Lying", [](FightStage& s) { s.setHits(2, 1); }, 2, StrikeVerdict::Refused,
                    BlowRefusal::TargetDown, "противник повержен: лежачего не бьют"},
        PreviewCase{"Ally", [](FightStage& s) { s.F(2).TeamA = False; }, 2, StrikeVerdict::Ally,
                    BlowRefusal::None, "это свой: своих не бьют"},
        PreviewCase{"Oneself", [](FightStage&) {}, 1, StrikeVerdict::Self, BlowRefusal::None,
                    "это сам боец: щелчок — осмотр себя"},
        PreviewCase{"SandInTheEyes", [](FightStage& s) { s.F(1).SandInEyes() = True; }, 2,
                    StrikeVerdict::Refused, BlowRefusal::SandInEyes,
                    "в глазах песок: пока он там, бить нельзя"},
        PreviewCase{"NoStone",
                    [](FightStage& s) {
                      s.g().Surface = Surface::Slabs;
                      s.F(1).BlowType = SurfaceAction;
                      s.F(1).StoneUsed() = True;
                    },
                    2, StrikeVerdict::Refused, BlowRefusal::NoStone,
                    "камня под рукой нет: щёлкните по панели, чтобы поискать камень (6 ОД)"},
        PreviewCase{"StoneTooFar",
                    [](FightStage& s) {
                      s.g().Surface = Surface::Slabs;
                      s.F(1).BlowType = SurfaceAction;
                      place(s, 2, 10, 0);
                    },
                    2, StrikeVerdict::Refused, BlowRefusal::OutOfThrow,
                    "слишком далеко: камень долетает примерно на четыре клетки"},
        PreviewCase{"TheLightIsOnThePanel", [](FightStage& s) { s.F(1).BlowType = SurfaceAction; },
                    2, StrikeVerdict::Refused, BlowRefusal::PanelAction,
                    "щёлкните по панели, чтобы потушить свет и скрыться (6 ОД)"},
        PreviewCase{"TheLightAtAFarFighter",
                    [](FightStage& s) {
                      s.F(1).BlowType = SurfaceAction;
                      place(s, 2, 6, 0);
                    },
                    2, StrikeVerdict::Refused, BlowRefusal::OutOfThrow,
                    "щёлкните по панели, чтобы потушить свет и скрыться (6 ОД)"},
        PreviewCase{"KnifeOnAChild",
                    [](FightStage& s) {
                      s.F(1).BlowType = Palm;
                      s.giveKnife(1);
                      s.F(2).Age = 0;
                    },
                    2, StrikeVerdict::Refused, BlowRefusal::KnifeOnChild,
                    "ребёнка ножом не бьют: выберите другой удар"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Strike, TheNoteStandsBesideTheStrikeMarkOverAFighter) {
  pointAt(2);
  StrikeNoteView note = DescribeStrikeNote(g());
  ASSERT_TRUE(note.visible);
  EXPECT_EQ(note.text, "удар за 3 ОД (есть 20)");
  EXPECT_FALSE(note.refused);
  const PixelPoint p = pixelOf(stage.F(2));
  EXPECT_EQ(note.left, p.x + 18);
  EXPECT_EQ(note.top, p.y + 10);

  // The numbers follow the state without the pointer moving.
  me().ActionPoints = 2;
  note = DescribeStrikeNote(g());
  EXPECT_EQ(note.text, "нужно 3 ОД на удар, осталось 2 ОД");
  EXPECT_TRUE(note.refused);
  stage.F(2).TeamA = False;
  EXPECT_TRUE(DescribeStrikeNote(g()).refused);
}

TEST_F(Strike, NoNoteWithoutAFighterUnderTheMarkOrOutsideThePlayersStrike) {
  FormMouseMove(g(), MouseButton::None, 100, 300);  // bare ground
  EXPECT_FALSE(DescribeStrikeNote(g()).visible);
  pointAt(2);
  ASSERT_TRUE(DescribeStrikeNote(g()).visible);
  for (const auto& change : std::vector<std::function<void(Game&)>>{
           [](Game& g) { g.Screen.ActionMode = ActionMode::Move; },
           [](Game& g) { g.F(1).Human = False; },  // the computer's turn
           [](Game& g) { g.FightActive = false; },
           [](Game& g) { g.F(2).OnField = False; },
       }) {
    Game& game = g();
    change(game);
    EXPECT_FALSE(DescribeStrikeNote(game).visible);
    // Back as it was for the next change.
    game.Screen.ActionMode = StrikeMode;
    game.F(1).Human = True;
    game.FightActive = true;
    game.F(2).OnField = True;
    ASSERT_TRUE(DescribeStrikeNote(game).visible);
  }
  // The pointer down on the panel strip takes the mark and its note away.
  FormMouseMove(g(), MouseButton::None, 300, 400);
  EXPECT_FALSE(DescribeStrikeNote(g()).visible);
}

TEST_F(Strike, ThePanelAddsTheTurnToThePriceItKeeps) {
  place(stage, 2, 1, 1);
  pointAt(2);
  PanelView panel = DescribePanel(g());
  EXPECT_EQ(panel.cost, "3 ОД");
  EXPECT_EQ(panel.priceWithTurn, "с поворотом: 4 ОД");
  // A half turn in movement class 0 and the swinging punch.
  me().BaseMotionAccel = 0;
  me().Direction = 4;
  me().BlowSpeed = 4;
  panel = DescribePanel(g());
  EXPECT_EQ(panel.cost, "7+1 ОД");
  EXPECT_EQ(panel.priceWithTurn, "с поворотом: 11 ОД");
  // Facing it: the price needs nothing added.
  me().Direction = 1;
  EXPECT_EQ(DescribePanel(g()).priceWithTurn, "");
  // Not in strike mode, nothing is added either.
  me().Direction = 4;
  g().Screen.ActionMode = ActionMode::Move;
  EXPECT_EQ(DescribePanel(g()).priceWithTurn, "");
}

}  // namespace
}  // namespace tv
