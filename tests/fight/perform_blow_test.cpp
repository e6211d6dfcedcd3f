// Checking an attack before it happens: each refusal with its message and in its order, and the
// same verdict from the checks asked beforehand; the reach of melee blows and stones, the facing
// for targets straight up or down the screen, the knife restraint of real actions, the price of
// turning by movement class, and the frames and waits of the turn, lunge and recoil.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <sstream>
#include <utility>

#include "core/EpisodeTables.h"
#include "core/Geometry.h"
#include "core/Random.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;
using test::NewFighter;

// One row of the table that both BlowChecks tests run. setup gets a stage that prepare() has
// already filled, so it changes just what the case is about. refusal has three meanings: nullptr
// expects the blow to go ahead for pointsCharged, an empty text expects a refusal that writes
// nothing, and other text is what follows the attacker's name in the protocol. pointsCharged
// covers the blow together with the turn before it and is not looked at for refusals.
struct CheckCase {
  const char* what;
  std::function<void(FightStage&)> setup;  // fighter 1 attacks fighter 2
  bool show;
  const char* refusal;  // nullptr: the blow is made; "" refused without a word
  Long pointsCharged;   // when made
};

// The order of the two add calls makes the attacker number 1 and the target number 2. Two units of
// X make one cell along a row, so the target stands in the neighbouring cell, and the attacker
// already faces it with direction 0. A case therefore pays for turning only if it changes the
// facing or moves the target.
void prepare(FightStage& stage) {
  stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0});
  stage.add({.name = "Пётр", .x = 2, .y = 0, .direction = 3, .teamA = true});
  stage.g().setRandom(std::make_unique<SeededRandom>(7));
}

class BlowChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(BlowChecks, RefuseOrCharge) {
  const CheckCase& c = GetParam();
  FightStage stage;
  prepare(stage);
  c.setup(stage);
  // Copies taken after setup and before the blow, so the comparison below shows what PerformBlow
  // changed and not what the case prepared.
  const Fighter attacker = stage.F(1);
  const Fighter target = stage.F(2);
  PerformBlow(stage.g(), 1, 2, c.show);
  if (c.refusal) {
    // A refusal must leave both fighters equal in full, which covers points, facing and status
    // alike: nothing may be charged or turned before the last check has passed.
    EXPECT_EQ(stage.F(1), attacker) << c.what;
    EXPECT_EQ(stage.F(2), target) << c.what;
    EXPECT_TRUE(stage.view.calls.empty()) << c.what;
    // Words reach the protocol only when the blow is shown; the palm case in a trial run has
    // refusal words and still expects no line. The attacker's name is written out here, so a
    // refused case must not rename the attacker.
    if (*c.refusal && c.show) {
      EXPECT_EQ(stage.protocol.lines, std::vector<std::string>{std::string("Иван") + c.refusal})
          << c.what;
    } else {
      EXPECT_TRUE(stage.protocol.lines.empty()) << c.what;
    }
  } else {
    // The difference is compared, not the points left, so the row holds whatever the attacker
    // started with and whether the blow lands or misses.
    EXPECT_EQ(attacker.ActionPoints - stage.F(1).ActionPoints, c.pointsCharged) << c.what;
    EXPECT_EQ(stage.F(1).Status, Status::Fighting) << c.what;
  }
}

// The checks asked beforehand tell what the attack then does: refused with the same words, or
// made for the points it charges.
TEST_P(BlowChecks, TheChecksAskedBeforehandTellTheSame) {
  const CheckCase& c = GetParam();
  FightStage stage;
  prepare(stage);
  c.setup(stage);
  const BlowCheck check = CheckBlow(stage.g(), 1, 2, c.show);
  // Compared before PerformBlow runs, because a blow that is made takes its price out of these
  // points.
  EXPECT_EQ(check.points, stage.F(1).ActionPoints) << c.what;
  PerformBlow(stage.g(), 1, 2, c.show);
  if (c.refusal) {
    // Both the code and the words are checked, because a wordless refusal has an empty text and
    // could not be told from consent by its words alone.
    EXPECT_NE(check.refusal, BlowRefusal::None) << c.what;
    EXPECT_EQ(std::string(RefusalWords(check.refusal)), c.refusal) << c.what;
  } else {
    EXPECT_EQ(check.refusal, BlowRefusal::None) << c.what;
    // price() has to include the turn as well: for the class 0 kick behind the back it is 10, of
    // which the kick itself is 7.
    EXPECT_EQ(check.price(), c.pointsCharged) << c.what;
  }
}

// The attacker stays at (0, 0), so these coordinates are also the offset from attacker to target.
void moveTarget(FightStage& s, Long x, Long y) {
  s.F(2).X = x;
  s.F(2).Y = y;
}
void select(FightStage& s, Long type, Long speed = 2) {
  s.F(1).BlowType = type;
  s.F(1).BlowSpeed = speed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlowChecks,
    ::testing::Values(CheckCase{"sand in the eyes comes first, even against a fighter who is down",
                                [](FightStage& s) {
                                  // Three grounds for refusal hold at once: the sand, a target who
                                  // is down, and a target four cells away from a fist. Expecting
                                  // the sand line alone pins that check ahead of the other two.
                                  s.F(1).SandInEyes() = True;
                                  s.setHits(2, 1);
                                  moveTarget(s, 8, 0);
                                },
                                true, " убирает песок из глаз...", 0},
                      CheckCase{"a fighter who is down", [](FightStage& s) { s.setHits(2, 5.28); },
                                true, " не хочет бить лежачего", 0},
                      CheckCase{"fist at a target two cells away",
                                [](FightStage& s) { moveTarget(s, 4, 0); }, true,
                                " не может так далеко ударить", 0},
                      CheckCase{"kick at the jump cell (0, 2)",
                                [](FightStage& s) {
                                  // Two rows straight up lies between two facings and beyond the
                                  // reach of melee blows, though a stone can be thrown there, as
                                  // the BlowFacing tests show.
                                  select(s, KickBlow);
                                  moveTarget(s, 0, 2);
                                },
                                true, " не может так далеко ударить", 0},
                      CheckCase{"stone at four cells",
                                [](FightStage& s) {
                                  s.g().Surface = Surface::Slabs;
                                  select(s, SurfaceAction);
                                  // 8 units of X are four cells, straight along facing 0, so no
                                  // turn is paid and 6 is the price of the stone alone.
                                  moveTarget(s, 8, 0);
                                },
                                true, nullptr, 6},
                      CheckCase{"stone at (1, 5), just in reach, behind the shoulder",
                                [](FightStage& s) {
                                  s.g().Surface = Surface::Slabs;
                                  select(s, SurfaceAction);
                                  // The extra point is a turn by one sixth, the same price the
                                  // fist pays for one sixth in TurnLungeAndRecoilOfAMiss.
                                  moveTarget(s, 1, 5);
                                },
                                true, nullptr, 6 + 1},
                      CheckCase{"stone at five cells along a line",
                                [](FightStage& s) {
                                  s.g().Surface = Surface::Slabs;
                                  select(s, SurfaceAction);
                                  // 10 units are five cells. With the accepted throw at 8 units
                                  // this brackets the limit of the throw along a row.
                                  moveTarget(s, 10, 0);
                                },
                                true, " не может уверенно докинуть", 0},
                      CheckCase{"sand at a target two cells away",
                                [](FightStage& s) {
                                  // The surface decides what SurfaceAction throws and how far: two
                                  // cells are too far for sand but well within a stone's reach.
                                  // The refusal uses the words for throwing, not those of the fist
                                  // at the same distance.
                                  s.g().Surface = Surface::Desert;
                                  select(s, SurfaceAction);
                                  moveTarget(s, 4, 0);
                                },
                                true, " не может уверенно докинуть", 0},
                      CheckCase{"no stone at hand",
                                [](FightStage& s) {
                                  s.g().Surface = Surface::Slabs;
                                  select(s, SurfaceAction);
                                  // The target is still in the neighbouring cell, so the flag
                                  // alone can cause the refusal. A throw sets it, as
                                  // StoneStraightUpTurnsToTheNearerFacing checks.
                                  s.F(1).StoneUsed() = True;
                                },
                                true, " не видит камней под рукой", 0},
                      CheckCase{"putting out the light is not a blow",
                                [](FightStage& s) { select(s, SurfaceAction); }, true, "", 0},
                      CheckCase{"knife against a child in a real action",
                                [](FightStage& s) {
                                  // The base of the knife cases: an adult man, a child as target
                                  // and a shown blow. Each of the next four rows changes one of
                                  // these conditions, or the attacker's name, and then the blow is
                                  // made for the usual 4 points of a palm.
                                  select(s, Palm);
                                  s.giveKnife(1);
                                  s.F(2).Age = 0;
                                },
                                true, " не решается применить нож", 0},
                      CheckCase{"knife against a child in a trial run",
                                [](FightStage& s) {
                                  // The same fighters as in the row above; show is false, and that
                                  // alone lifts the restraint.
                                  select(s, Palm);
                                  s.giveKnife(1);
                                  s.F(2).Age = 0;
                                },
                                false, nullptr, 4},
                      CheckCase{"a woman's knife against a child",
                                [](FightStage& s) {
                                  select(s, Palm);
                                  s.F(1).Sex = 1;
                                  s.giveKnife(1);
                                  s.F(2).Age = 0;
                                },
                                true, nullptr, 4},
                      CheckCase{"Ромео's knife against a child",
                                [](FightStage& s) {
                                  select(s, Palm);
                                  // The exempting name is the second word here, so the check must
                                  // find it inside a longer name.
                                  s.F(1).setNameUtf8("Иван Ромео");
                                  s.giveKnife(1);
                                  s.F(2).Age = 0;
                                },
                                true, nullptr, 4},
                      CheckCase{"a child's knife against a child",
                                [](FightStage& s) {
                                  select(s, Palm);
                                  s.F(1).Age = 0;
                                  s.giveKnife(1);
                                  s.F(2).Age = 0;
                                },
                                true, nullptr, 4},
                      CheckCase{"palm with skill 0.19",
                                [](FightStage& s) {
                                  // The skill is read from the field Kick although the blow is a
                                  // palm. The fist row below has the same 0.19 and is made.
                                  select(s, Palm);
                                  s.F(1).Kick = 0.19;
                                },
                                true, " не может так хорошо ударить", 0},
                      CheckCase{"palm with skill 0.19 in a trial run",
                                [](FightStage& s) {
                                  // Unlike the knife restraint, the skill check also holds in a
                                  // trial run; it merely leaves no line in the protocol.
                                  select(s, Palm);
                                  s.F(1).Kick = 0.19;
                                },
                                false, " не может так хорошо ударить", 0},
                      CheckCase{"fist with skill 0.19", [](FightStage& s) { s.F(1).Kick = 0.19; },
                                true, nullptr, 3},
                      CheckCase{"too few points for the blow",
                                [](FightStage& s) {
                                  select(s, KickBlow);
                                  // One point short: the kick costs 7 and the attacker needs no
                                  // turn.
                                  s.F(1).ActionPoints = 6;
                                },
                                true, " не может так быстро ударить", 0},
                      CheckCase{"too few points for the turn, class 0",
                                [](FightStage& s) {
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                  s.F(1).BaseMotionAccel = 0;
                                  // 9 points would pay for the kick at 7 but not for the half turn
                                  // of class 0, which brings the price to 10. The check must
                                  // compare the points with the sum.
                                  s.F(1).ActionPoints = 9;
                                },
                                true, " не может так быстро ударить", 0},
                      CheckCase{"kick behind the back, class 0",
                                [](FightStage& s) {
                                  // Facing 3 to facing 0 is three sixths; class 0 pays a point for
                                  // each, 7 + 3 = 10.
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                  s.F(1).BaseMotionAccel = 0;
                                },
                                true, nullptr, 10},
                      CheckCase{"kick behind the back, class 1",
                                [](FightStage& s) {
                                  // The class is not set because the fixture's default serves as
                                  // class 1. Three sixths cost it 2 points, 7 + 2 = 9, so the turn
                                  // is not simply one point per sixth.
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                },
                                true, nullptr, 9},
                      CheckCase{"kick behind the back, class 2",
                                [](FightStage& s) {
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                  s.F(1).BaseMotionAccel = 2;
                                },
                                true, nullptr, 9},
                      CheckCase{"kick behind the back, class 3",
                                [](FightStage& s) {
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                  // From this class on the half turn is free and the price is the
                                  // bare 7 of the kick.
                                  s.F(1).BaseMotionAccel = 3;
                                },
                                true, nullptr, 7},
                      CheckCase{"kick behind the back, class 4",
                                [](FightStage& s) {
                                  select(s, KickBlow);
                                  s.F(1).Direction = 3;
                                  s.F(1).BaseMotionAccel = 4;
                                },
                                true, nullptr, 7},
                      CheckCase{"push a sixth aside, class 0",
                                [](FightStage& s) {
                                  select(s, Push);
                                  // Facing 5 is next to facing 0 across the wrap, so this is one
                                  // sixth and not five: 4 for the push and 1 for the turn.
                                  s.F(1).Direction = 5;
                                  s.F(1).BaseMotionAccel = 0;
                                },
                                true, nullptr, 5},
                      CheckCase{"lightning fist two sixths aside",
                                [](FightStage& s) {
                                  select(s, Punch, 0);
                                  // Two sixths cost this class 2 points, as the stone thrown
                                  // straight up shows, which leaves 1 point for the blow at speed
                                  // 0.
                                  s.F(1).Direction = 2;
                                },
                                true, nullptr, 3}));

TEST(BlowFacing, StraightUpOrDownTakesTheNearerFacing) {
  FightStage stage(Episode::DesertSurvival, Surface::Slabs);
  prepare(stage);
  stage.F(1).BlowType = SurfaceAction;
  // Indexed by the attacker's current facing. The value 1.5 lies midway between facings 1 and 2,
  // so the one fewer sixths away wins: from 0 that is 1 (one sixth against two), from 4 it is 2
  // (two against three).
  const Long up[6] = {1, 1, 2, 2, 2, 1};    // target at (0, 2): 1.5 after the reach is removed
  const Long down[6] = {5, 5, 4, 4, 4, 5};  // target at (0, -2): 4.5
  for (Long d = 0; d < 6; ++d) {
    stage.F(1).Direction = d;
    moveTarget(stage, 0, 2);
    EXPECT_EQ(BlowFacing(stage.g(), 1, 2), up[d]) << d;
    moveTarget(stage, 0, -2);
    EXPECT_EQ(BlowFacing(stage.g(), 1, 2), down[d]) << d;
  }
  // Not a stone: the same targets are out of reach.
  stage.F(1).BlowType = Punch;
  // Without the stone the distance beyond melee reach is no longer forgiven, and -1 stands for no
  // facing at all.
  EXPECT_EQ(BlowFacing(stage.g(), 1, 2), -1);
}

// The facing rule as it reads, worked out from the direction value at every call.
Long literalFacing(Long dx, Long dy, bool stone, Long direction) {
  // DirectionTo marks a target beyond melee reach by adding 6 to the direction, so (0, 2) gives
  // 7.5. A stone takes the 6 off again and gets 1.5; other blows end with -1.
  double v = DirectionTo(dx, dy);
  if (v >= 6) v = stone ? v - 6 : -1;
  if (v < 0) return -1;
  const double whole = std::floor(v);
  // Away from the exact middle the nearest facing wins whatever the current one is. Rounding can
  // reach 6, for instance from 5.7, and wrapping turns that into 0.
  if (v - whole != 0.5) return wrapDirection(static_cast<Long>(std::floor(v + 0.5)));
  const Long p = static_cast<Long>(whole);
  const Long q = wrapDirection(wide(p) + 1);
  // Number of sixths between two facings, the shorter way round: for 5 and 1 it is the smaller of
  // 1 + 6 - 5 = 2 and 4. The outer abs keeps it sensible for facings outside 0 to 5.
  const auto apart = [](Long x, Long d) {
    return std::min(std::abs(wide(std::min(x, d)) + 6 - std::max(x, d)), std::abs(wide(x) - d));
  };
  // The two distances can never be equal: p and q differ by an odd number, and going round by 6
  // keeps odd and even apart. The strict comparison therefore hides no tie.
  return apart(p, direction) < apart(q, direction) ? p : q;
}

// The facings are looked up in a table near the attacker; everywhere, and for any facing a file
// may bring, they are those of the rule.
TEST(BlowFacing, IsTheRulesFacingForEveryOffsetAndCurrentFacing) {
  FightStage stage(Episode::DesertSurvival, Surface::Slabs);
  prepare(stage);
  int between = 0;
  for (const bool stone : {false, true}) {
    stage.F(1).BlowType = stone ? SurfaceAction : Punch;
    for (Long dy = -9; dy <= 9; ++dy) {
      for (Long dx = -13; dx <= 13; ++dx) {
        // Runs past both ends of the valid 0 to 5 on purpose, to catch a lookup that indexes by
        // the raw facing.
        for (Long d = -2; d <= 8; ++d) {
          stage.F(2).X = dx;
          stage.F(2).Y = dy;
          stage.F(1).Direction = d;
          const Long expected = literalFacing(dx, dy, stone, d);
          ASSERT_EQ(BlowFacing(stage.g(), 1, 2), expected) << dx << " " << dy << " " << d;
          // Counts the offsets straight up or down that do have a facing, where the current facing
          // can matter; the check after the loops makes sure the sweep met some.
          if (dx == 0 && expected >= 0) ++between;
        }
      }
    }
  }
  EXPECT_GT(between, 0);
  // An extreme offset with the stone still selected: it must be answered with -1 and neither
  // overflow nor land inside the table.
  stage.F(2).X = std::numeric_limits<Long>::max();
  EXPECT_EQ(BlowFacing(stage.g(), 1, 2), -1);
}

TEST(PerformBlow, StoneStraightUpTurnsToTheNearerFacing) {
  FightStage stage(Episode::DesertSurvival, Surface::Slabs);
  prepare(stage);
  select(stage, SurfaceAction);
  moveTarget(stage, 0, 2);
  // From 4, facing 2 is two sixths away and facing 1 three, so the attacker turns to 2 and pays 2
  // points on top of the 6 for the stone, leaving 12 of 20. The blow is a trial one, yet the turn,
  // the charge and the used stone all stay in the game.
  stage.F(1).Direction = 4;
  PerformBlow(stage.g(), 1, 2, false);
  EXPECT_EQ(stage.F(1).Direction, 2);
  EXPECT_EQ(stage.F(1).ActionPoints, 20 - 6 - 2);
  EXPECT_TRUE(stage.F(1).StoneUsed());
}

// Default stream formatting keeps six significant digits, so differences in the last bits of a
// sine normally do not show when the expected calls are compared as text.
std::string fraction(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Only a real blow reseeds from the clock; a simulated or trial one goes on with the running
// sequence, drawing the same numbers in the same order.
TEST(PerformBlow, OnlyARealBlowReseeds) {
  struct Case {
    bool show, silent;
    std::size_t reseeds;
  };
  for (const Case c :
       {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 0}, Case{false, true, 0}}) {
    FightStage stage;
    prepare(stage);
    stage.F(1).Direction = 1;
    auto& rolls = stage.script({0, 0, 0, 0.5});
    {
      // The optional lets one block serve both kinds of run: the simulation, if there is one,
      // spans the PerformBlow call and ends with the block, before the results are read.
      std::optional<SilentSimulation> silent;
      if (c.silent) silent.emplace(stage.g());
      PerformBlow(stage.g(), 1, 2, c.show);
    }
    // All four numbers must be used up in each of the four runs, which shows that neither showing
    // nor silence changes how many rolls a blow takes.
    EXPECT_EQ(rolls.remaining(), 0u) << c.show << c.silent;
    EXPECT_EQ(rolls.reseeds(), c.reseeds) << c.show << c.silent;
  }
}

TEST(PerformBlow, TurnLungeAndRecoilOfAMiss) {
  FightStage stage;
  prepare(stage);
  stage.F(1).Direction = 1;
  // No surprise roll for a normal fist; raw, absorb, then a roll of 0.707 misses P = 0.6.
  auto& rolls = stage.script({0, 0, 0, 0.5});
  PerformBlow(stage.g(), 1, 2, true);
  EXPECT_EQ(rolls.remaining(), 0u);
  EXPECT_EQ(rolls.reseeds(), 1u);
  EXPECT_EQ(stage.protocol.lines, std::vector<std::string>{"Иван промахнулся"});
  EXPECT_EQ(stage.F(1).ActionPoints, 20 - 3 - 1);

  // One sixth of turning for 1 point at speed 8: floor(1000 * 1 / (1 * 8)) = 125 ms.
  std::vector<std::string> expected = {"Wait 125", "UpdateCritter 1", "DoEvents"};
  // c is the price of the fist, and it gives both the number of steps and the size of the swing.
  // The lunge peaks at 1.5 * 0.25 * 3 / 8 = 0.140625 in step 3, and step 1 is half of that, as the
  // sine of 30 degrees is 0.5.
  const double A = 0.25, c = 3;
  for (int i = 1; i <= 3; ++i) {
    // Each step lasts half a point at speed 8: 1000 / (2 * 8) = 62.5, cut to 62. Three steps out
    // and three back make up the 3 points of the blow.
    expected.push_back("Wait 62");
    expected.push_back("UpdateCritterEx 1 0 " +
                       fraction(1.5 * A * c * std::sin(std::numbers::pi * i / (2 * c)) / 8));
  }
  // The way back follows the same sine downwards and ends at exactly 0, so the attacker is drawn
  // back in its own cell.
  for (int i = 1; i <= 3; ++i) {
    expected.push_back("Wait 62");
    expected.push_back("UpdateCritterEx 1 0 " +
                       fraction(1.5 * A * c * std::sin(std::numbers::pi * (1 - i / c) / 2) / 8));
  }
  expected.push_back("DoEvents");
  EXPECT_EQ(stage.view.calls, expected);
}

TEST(PerformBlow, KnockBackPushesTheTargetAlong) {
  FightStage stage;
  prepare(stage);
  stage.F(1).Sex = 1;  // a woman's lunge swings 0.23 of a step
  stage.F(1).setNameUtf8("Мария");
  stage.F(1).BlowType = Push;
  // No surprise; a clean harmless push on a man by a woman: level 1, one point of debt.
  auto& rolls = stage.script({0.1, 0, 0.5, 0.5, 0.5});
  PerformBlow(stage.g(), 1, 2, true);
  EXPECT_EQ(rolls.remaining(), 0u);
  EXPECT_EQ(stage.F(2).PointDebt, 1);

  // c is the 4 points of the push and k the one point of debt. The target's swing depends on k and
  // T and not on A: its peak is 1 * 0.25 * 1.5 / 8 = 0.046875.
  const double A = 0.23, T = 0.25, c = 4, k = 1;
  std::vector<std::string> expected;
  for (int i = 1; i <= 4; ++i) {
    expected.push_back("Wait 62");
    expected.push_back("UpdateCritterEx 1 0 " +
                       fraction(1.5 * A * c * std::sin(std::numbers::pi * i / (2 * c)) / 8));
  }
  // The sound falls between lunge and recoil, at the moment of contact, and comes from the folder
  // of the target's voice, not the woman's who pushes.
  expected.push_back("PlaySound " + stage.folder.string() + "/Sounds/man/Balance.wav");
  for (int i = 1; i <= 4; ++i) {
    // One wait serves two updates: while the attacker draws back, the target is carried away in
    // the same four steps and reaches its peak in the last one.
    expected.push_back("Wait 62");
    expected.push_back("UpdateCritterEx 1 0 " +
                       fraction(1.5 * A * c * std::sin(std::numbers::pi * (1 - i / c) / 2) / 8));
    expected.push_back("UpdateCritterEx 2 0 " +
                       fraction(k * std::sin(std::numbers::pi * i / (2 * c)) * T * 1.5 / 8));
  }
  // The target comes back alone, in 2 * k steps of half the usual length: 1000 / (4 * 8) = 31.25,
  // cut to 31. The second step ends at 0.
  for (int i = 1; i <= 2; ++i) {
    expected.push_back("Wait 31");
    expected.push_back(
        "UpdateCritterEx 2 0 " +
        fraction(k * std::sin(std::numbers::pi * (1 - i / (2 * k)) / 2) * T * 1.5 / 8));
  }
  expected.push_back("DoEvents");
  EXPECT_EQ(stage.view.calls, expected);
  EXPECT_EQ(stage.protocol.lines, (std::vector<std::string>{"Мария успешно толкнула противника:",
                                                            "   это Пётр", "   он замешкался"}));
}

TEST(PerformBlow, WornOutAttackerWaitsAsSpeedOne) {
  FightStage stage;
  prepare(stage);
  stage.F(1).BlowType = Push;
  stage.setHits(1, -30);  // far below its pain limit: speed -2
  // Guards the premise of the test: with a speed above zero the waits below would prove nothing
  // about the lower bound.
  ASSERT_LT(stage.F(1).Velocity, 0);
  auto& rolls = stage.script({0.1, 0, 0, 0, 0.5});
  PerformBlow(stage.g(), 1, 2, true);
  EXPECT_EQ(rolls.remaining(), 0u);
  EXPECT_EQ(stage.protocol.lines, std::vector<std::string>{"Иван промахнулся"});
  // Speed 1 gives 1000 / 2 = 500 ms a step, and the 4 points of the push give four steps out and
  // four back. No turn is needed and a miss moves no target, so these eight are all the waits
  // there are.
  EXPECT_EQ(stage.view.callsStartingWith("Wait"), std::vector<std::string>(8, "Wait 500"));
}

// A blow may keep the target's current characteristics as its damage worked them out; whatever
// the after-effects did next (falls on the slabs, bleeding, a knife changing hands, a hurt hand),
// both fighters must end with the characteristics their values give.
TEST(PerformBlow, LeavesBothFightersCharacteristicsAsTheirValuesGive) {
  const Long surfaces[] = {Surface::Gym, Surface::Glade, Surface::Desert, Surface::Slabs};
  const std::pair<Long, Long> blows[] = {{Punch, 0}, {Punch, 2},    {Punch, 4},        {Palm, 2},
                                         {Push, 2},  {KickBlow, 2}, {SurfaceAction, 2}};
  int damaged = 0;
  for (const Long surface : surfaces) {
    for (const auto& [type, speed] : blows) {
      // The seed also picks the circumstances through its remainders: target facing the attacker
      // or turned away, aimed injury, who holds a knife, bleeding, and hits from a quarter to the
      // full base. Four surfaces, seven blows and 48 seeds make 1344 fights.
      for (std::uint64_t seed = 1; seed <= 48; ++seed) {
        FightStage stage(Episode::DesertSurvival, surface);
        stage.add({.name = "Иван", .x = 0, .y = 0, .direction = 0});
        stage.add({.name = "Пётр", .x = 2, .y = 0, .direction = seed % 2 ? 3 : 0, .teamA = true});
        stage.g().setRandom(std::make_unique<SeededRandom>(seed));
        Fighter& att = stage.F(1);
        Fighter& tgt = stage.F(2);
        att.BlowType = type;
        att.BlowSpeed = speed;
        att.AimInjure = toBoolean(seed % 3 == 0);
        if (seed % 4 == 1) stage.giveKnife(1);
        if (seed % 4 == 2) stage.giveKnife(2);
        tgt.Bleeding() = toBoolean(seed % 5 < 2);
        stage.setHits(2, tgt.BaseHits * static_cast<double>(seed % 4 + 1) / 4);
        const double hitsBefore = tgt.Hits;
        PerformBlow(stage.g(), 1, 2, seed % 6 == 0);

        // att and tgt refer to the fighters in the game, which RecomputeCurrent overwrites, so the
        // state PerformBlow left must be copied first. The comparison is by bits, so a kept value
        // that is merely close to the recomputed one fails.
        Fighter worked[2] = {att, tgt};
        RecomputeCurrent(stage.g(), 1);
        RecomputeCurrent(stage.g(), 2);
        EXPECT_TRUE(test::sameBits(att, worked[0])) << surface << " " << type << " " << seed;
        EXPECT_TRUE(test::sameBits(tgt, worked[1])) << surface << " " << type << " " << seed;
        if (tgt.Hits != hitsBefore) ++damaged;
      }
    }
  }
  // The cases reach damage often enough to mean something.
  EXPECT_GT(damaged, 300);
}

}  // namespace
}  // namespace tv
