// What the battle screen draws: each fighter's frame and corner at its cell and displaced while
// it moves, the stacking of the fighters, the action-point lamps and the action panel for every
// blow type, with the knife, the stone and the swinging punch.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattlefieldDrawing.h"
#include "core/EpisodeTables.h"
#include "fight/BlowCatalogue.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

// A placement holds the frame, the left edge and the top edge. The direction is part of the frame
// number: 51 here for direction 3, against 48 in the next test, where the direction is left at its
// default. Sex and status choose other frames, and a status without a picture gives -1.
TEST(Placement, AFighterAtTheCentreCellHasItsImagesAtTheSpriteOrigin) {
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = 0, .direction = 3});
  const CritterPlacement p = PlacementOf(stage.g(), n);
  // A man in a suit facing 3; the lower image is 48 pixels below the upper one.
  EXPECT_EQ(p, (CritterPlacement{51, 296, 102}));
  EXPECT_EQ(p.top + 48, 150);
  stage.F(n).Sex = 1;
  stage.F(n).Status = Status::Lying;
  EXPECT_EQ(PlacementOf(stage.g(), n).frame, 153);
  stage.F(n).Status = 2;
  EXPECT_EQ(PlacementOf(stage.g(), n).frame, -1);
}

// A full step in direction 0 is 30 pixels to the right, in direction 1 it is 15 right and 10 up,
// and in direction 3 it is 30 left. A quarter step left gives 296 - 7.5 = 288.5, which goes to the
// even 288 where ordinary rounding would give 289.
TEST(Placement, ADisplacedFighterRoundsHalvesToEvenAndKeepsItsCell) {
  FightStage stage;
  const Long n = stage.add({.x = 0, .y = 0});
  struct Case {
    Long direction;
    double fraction;
    Long left, top;
  };
  const Case cases[] = {
      {0, 0.5, 311, 102},   // 296 + 15
      {1, 0.5, 304, 97},    // 303.5 -> 304
      {3, 0.25, 288, 102},  // 296 - 7.5 -> 288
      {6, 0.5, 296, 102},   // no such direction: no offset
  };
  for (const Case& c : cases) {
    const CritterPlacement p = DisplacedPlacementOf(stage.g(), n, c.direction, c.fraction);
    EXPECT_EQ(p, (CritterPlacement{48, c.left, c.top})) << c.direction << " " << c.fraction;
  }
  // The displacement is for drawing only. Were the cell changed as well, a fighter seen halfway
  // through a step would already count as standing elsewhere.
  EXPECT_EQ(stage.F(n).X, 0);
  EXPECT_EQ(stage.F(n).Y, 0);
}

// A larger Y is farther away and is drawn earlier, so nearer fighters cover it. The indexes run
// from a = 1 to e = 6, which gives 2, 6, 1, 3, 4. X plays no part: e stands left of b and c left
// of a, yet both come later. The fighter off the field is left out although it keeps its row in
// the table.
TEST(Stacking, FartherRowsFirstAndWithinARowAscendingIndexes) {
  FightStage stage;
  const Long a = stage.add({.x = 2, .y = 0});
  const Long b = stage.add({.x = 1, .y = 1});   // farther: drawn first
  const Long c = stage.add({.x = 0, .y = 0});   // same row as a, 30 pixels apart: over a
  const Long d = stage.add({.x = 1, .y = -1});  // nearest
  const Long off = stage.add({.x = 3, .y = 1});
  stage.F(off).OnField = False;
  const Long e = stage.add({.x = -1, .y = 1});
  EXPECT_EQ(StackingOrder(stage.g()), (std::vector<Long>{b, e, a, c, d}));
}

// Twelve lamps show up to twelve points one for one. Beyond that the last lamp changes colour
// instead: 13 points give 11 lit lamps and the "more" lamp, and 1000 look the same. A negative
// count is shown as zero.
TEST(Lamps, ShowTheCurrentFightersPoints) {
  FightStage stage;
  const Long n = stage.add({});
  stage.g().CurrentFighter = n;
  struct Case {
    Long points;
    Long lit;
    bool more;
  };
  for (const Case& c : {Case{0, 0, false}, Case{5, 5, false}, Case{12, 12, false},
                        Case{13, 11, true}, Case{-3, 0, false}, Case{1000, 11, true}}) {
    stage.F(n).ActionPoints = c.points;
    const auto lamps = LampColours(stage.g());
    for (Long i = 0; i < 11; ++i)
      EXPECT_EQ(lamps[i], i < c.lit ? LampLit : LampDark) << c.points << " lamp " << i;
    // The last lamp is plainly lit at exactly 12 points. At 13 it turns to the other colour, which
    // is why that case counts 11 lit lamps.
    const LampColour last = c.more ? LampMore : (c.lit == 12 ? LampLit : LampDark);
    EXPECT_EQ(lamps[11], last) << c.points;
  }
}

// For the slabs this is the caption with a stone at hand. The panel replaces it with the search
// caption once the stone is used.
TEST(SurfaceCaption, NamesEachSurfacesAction) {
  EXPECT_EQ(SurfaceActionCaption(0), "Кинуть песком");
  EXPECT_EQ(SurfaceActionCaption(1), "Подсечка");
  EXPECT_EQ(SurfaceActionCaption(2), "Кинуть камнем");
  EXPECT_EQ(SurfaceActionCaption(3), "\"Туши свет\"");
}

// The fields up to stoneUsed are set on the fighter and its stage, and those from cost on are what
// the panel must show for them.
struct PanelCase {
  const char* name;
  Long surface;
  Long blowType, blowSpeed;
  bool aimInjure, knife, stoneUsed;
  std::string cost;
  bool speedBox, knifeShown, stoneShown, danger0, danger1;
  std::string palmCaption, surfaceCaption;
};

class Panel : public ::testing::TestWithParam<PanelCase> {};

// The name is cut to its first word, and hits and speed drop their fraction: 17.9 shows as 17 and
// 6.99 as 6, so the panel does not promise more than the fighter has.
TEST_P(Panel, ShowsTheSelectionOfTheCurrentFighter) {
  const PanelCase& c = GetParam();
  FightStage stage(3, c.surface);
  const Long n = stage.add({.name = "Хулиган с ножом"});
  Fighter& f = stage.F(n);
  stage.g().CurrentFighter = n;
  f.BlowType = c.blowType;
  f.BlowSpeed = c.blowSpeed;
  f.AimInjure = toBoolean(c.aimInjure);
  f.HasKnife() = c.knife ? 1 : 0;
  f.StoneUsed() = toBoolean(c.stoneUsed);
  f.Hits = 17.9;
  f.Velocity = 6.99;

  const PanelView p = DescribePanel(stage.g());
  EXPECT_EQ(p.name, "Хулиган");
  EXPECT_EQ(p.hits, "17");
  EXPECT_EQ(p.speed, "6");
  EXPECT_EQ(p.frontBlowType, c.blowType);
  EXPECT_EQ(p.frontSpeed, c.blowSpeed);
  EXPECT_EQ(p.cost, c.cost);
  EXPECT_EQ(p.speedBoxVisible, c.speedBox);
  EXPECT_EQ(p.knifeVisible, c.knifeShown);
  EXPECT_EQ(p.stoneVisible, c.stoneShown);
  EXPECT_EQ(p.dangerVisible[0], c.danger0);
  EXPECT_EQ(p.dangerVisible[1], c.danger1);
  EXPECT_EQ(p.blowCaptions[0], "Удар кулаком");
  EXPECT_EQ(p.blowCaptions[1], c.palmCaption);
  EXPECT_EQ(p.blowCaptions[2], "Толчок");
  EXPECT_EQ(p.blowCaptions[3], c.surfaceCaption);
  EXPECT_EQ(p.blowCaptions[4], "Удар ногой");
  EXPECT_TRUE(p.fightLabelsVisible);
}

// The speed changes the cost of a punch alone: 1, 3 and 5 points for speeds 0, 2 and 3, and "7+1"
// for the swing. A palm strike stays at 4 even with speed 4 stored. The aim labels follow
// aimInjure, but a knife strike and the surface actions hide both. The knife appears when the palm
// strike is chosen, not merely because it is carried.
INSTANTIATE_TEST_SUITE_P(
    BattlefieldDrawing, Panel,
    ::testing::Values(
        PanelCase{"LightningPunch", Surface::Gym, Punch, 0, false, false, false, "1 ОД", true,
                  false, false, true, false, "Удар ладонью", "\"Туши свет\""},
        PanelCase{"StrongPunchToInjure", Surface::Gym, Punch, 3, true, false, false, "5 ОД", true,
                  false, false, false, true, "Удар ладонью", "\"Туши свет\""},
        PanelCase{"SwingingPunch", Surface::Gym, Punch, 4, false, false, false, "7+1 ОД", true,
                  false, false, true, false, "Удар ладонью", "\"Туши свет\""},
        PanelCase{"PalmStrike", Surface::Glade, Palm, 4, false, false, false, "4 ОД", false, false,
                  false, true, false, "Удар ладонью", "Подсечка"},
        PanelCase{"KnifeStrikeHidesTheAim", Surface::Glade, Palm, 0, true, true, false, "4 ОД",
                  false, true, false, false, false, "Удар ножом", "Подсечка"},
        PanelCase{"KnifeCarriedWhilePunching", Surface::Desert, Punch, 2, true, true, false, "3 ОД",
                  true, false, false, false, true, "Удар ладонью", "Кинуть песком"},
        PanelCase{"Push", Surface::Desert, Push, 4, false, false, false, "4 ОД", false, false,
                  false, true, false, "Удар ладонью", "Кинуть песком"},
        PanelCase{"SandHidesTheAim", Surface::Desert, SurfaceAction, 4, true, false, false, "6 ОД",
                  false, false, false, false, false, "Удар ладонью", "Кинуть песком"},
        PanelCase{"StoneAtHand", Surface::Slabs, SurfaceAction, 0, false, false, false, "6 ОД",
                  false, false, true, false, false, "Удар ладонью", "Кинуть камнем"},
        PanelCase{"StoneThrownAlready", Surface::Slabs, SurfaceAction, 0, false, false, true,
                  "6 ОД", false, false, false, false, false, "Удар ладонью", "Поискать камень"},
        PanelCase{"KickOnTheSlabsWithoutAStone", Surface::Slabs, KickBlow, 1, true, false, true,
                  "7 ОД", false, false, false, false, true, "Удар ладонью", "Поискать камень"},
        PanelCase{"PutOutTheLight", Surface::Gym, SurfaceAction, 1, false, false, false, "6 ОД",
                  false, false, false, false, false, "Удар ладонью", "\"Туши свет\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The template row is given a punch, which during a fight would bring out the speed box and an aim
// label. Outside one they stay hidden, while the name and the surface caption are still filled in.
TEST(Panel, OutsideAFightOnlyTheValuesShow) {
  FightStage stage(Episode::DesertSurvival, Surface::Slabs);
  Game& g = stage.g();
  g.FightActive = false;
  g.CurrentFighter = 0;  // no turn: the template row
  Fighter& f = g.F(0);
  f.BlowType = Punch;
  f.HasKnife() = 1;
  const PanelView p = DescribePanel(g);
  EXPECT_EQ(p.name, "Персонаж");
  EXPECT_FALSE(p.fightLabelsVisible);
  EXPECT_FALSE(p.speedBoxVisible);
  EXPECT_FALSE(p.knifeVisible);
  EXPECT_FALSE(p.stoneVisible);
  EXPECT_FALSE(p.dangerVisible[0]);
  EXPECT_FALSE(p.dangerVisible[1]);
  f.BlowType = SurfaceAction;
  EXPECT_EQ(DescribePanel(g).blowCaptions[3], "Кинуть камнем");
}

// Both values lie outside their ranges, and the panel turns each into -1, meaning no label is in
// front, with a cost of zero. A new lookup by blow type or speed has to allow for such values too.
TEST(Panel, ABlowTypeOrSpeedFromADamagedFileBringsNoLabelForward) {
  FightStage stage;
  const Long n = stage.add({});
  stage.g().CurrentFighter = n;
  stage.F(n).BlowType = 9;
  stage.F(n).BlowSpeed = -2;
  const PanelView p = DescribePanel(stage.g());
  EXPECT_EQ(p.frontBlowType, -1);
  EXPECT_EQ(p.frontSpeed, -1);
  EXPECT_EQ(p.cost, "0 ОД");
}

}  // namespace
}  // namespace tv
