// The computer opponent simulates whole plans through the real mechanics with show false and
// restores only the fighter rows afterwards, so a trial run must leave everything else alone.
// Thousands of random moves, turns and blows on story-rule episodes (the first violation, the
// park escape, the friend's stones, the hidden fighter, fighter 12) must change no value of the
// game outside the rows, say nothing, draw nothing and write no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/EpisodeTables.h"
#include "core/Random.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightOutput.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "support/FightFixture.h"

namespace tv {
namespace {

using test::FightStage;

// A copy of game state taken by value, so two captures can be compared after thousands of trial
// actions. The live fighter rows are left out, since a trial run may change them. The defaulted
// comparison goes through each member, so a field added here is checked without further code,
// provided that capture fills it.
struct OutsideTheRows {
  Long FighterCount, CurrentFighter;
  bool FightActive, Busy;
  Long Surface;
  std::array<bool, RuleCount> Rules;
  std::string FightName;
  Byte FightResult;
  Long ComputerTurns, SkippedTurns, HiddenFighter, Episode, SelectedFighter;
  bool MoveMode;
  Long MoveTargetX, MoveTargetY;
  bool MoveTargetValid;
  Byte ActionMode;
  bool LiveOutput;
  Long SpareStones;
  bool ViolationNoted;
  Long StatSalt, AnnouncedFighter;
  bool SoundOn, FullScreen;
  Long DisplayFrequency;
  bool NoHighlight;
  // Compared like the rest, so a move with show false has to leave the cell map as it was, even
  // though the fighter's own X and Y have changed.
  std::array<Long, CellColumns * CellRows> Occupancy;
  std::array<std::array<std::string, 2>, SurfaceSlots> SurfaceNames;
  std::array<Byte, 45> BalanceTable;
  std::filesystem::path ProgramFolder, CurrentFolder;
  std::string ProgramName, FightLogName;
  // The log stream itself cannot be copied or compared, so its open state stands in for it.
  bool logOpen;
  FighterTable PlanBackup;
  bool operator==(const OutsideTheRows&) const = default;
};

// The values are matched to the struct by position, not by name. Two neighbours of the same type
// that are swapped here still compile, and a field missing at the end would be value-initialised
// in both captures and so compare equal whatever the game did. Keep this list in the order of the
// declaration.
std::unique_ptr<OutsideTheRows> capture(const Game& g) {
  return std::make_unique<OutsideTheRows>(OutsideTheRows{g.FighterCount,
                                                         g.CurrentFighter,
                                                         g.FightActive,
                                                         g.Busy,
                                                         g.Surface,
                                                         g.Rules,
                                                         g.FightName,
                                                         g.FightResult,
                                                         g.ComputerTurns,
                                                         g.SkippedTurns,
                                                         g.HiddenFighter,
                                                         g.Episode,
                                                         g.Screen.SelectedFighter,
                                                         g.Screen.MoveMode,
                                                         g.Screen.MoveTargetX,
                                                         g.Screen.MoveTargetY,
                                                         g.Screen.MoveTargetValid,
                                                         g.Screen.ActionMode,
                                                         g.LiveOutput,
                                                         g.SpareStones,
                                                         g.ViolationNoted,
                                                         g.Records.StatSalt,
                                                         g.Screen.AnnouncedFighter,
                                                         g.Options.SoundOn,
                                                         g.Options.FullScreen,
                                                         g.Options.DisplayFrequency,
                                                         g.Options.NoHighlight,
                                                         g.Occupancy.cells,
                                                         g.Tables.SurfaceNames,
                                                         g.Tables.BalanceTable,
                                                         g.Files.ProgramFolder,
                                                         g.Files.CurrentFolder,
                                                         g.Files.ProgramName,
                                                         g.Log.FightLogName,
                                                         g.Log.FightLog.is_open(),
                                                         g.Search.PlanBackup});
}

struct Scenario {
  Long episode;
  Long surface;
  bool liveOutput;
  unsigned seed;
};

class TrialRuns : public ::testing::TestWithParam<Scenario> {};

TEST_P(TrialRuns, ChangeNothingButFighterRows) {
  const Scenario sc = GetParam();
  FightStage stage(sc.episode, sc.surface);
  Game& g = stage.g();
  g.LiveOutput = sc.liveOutput;
  // The game's generator and the test's own start from the same seed but are drawn from
  // separately, so choosing a step here takes no number from the game's sequence.
  g.setRandom(std::make_unique<SeededRandom>(sc.seed));
  std::mt19937 pick(sc.seed);
  // Both bounds are included: uniform(0, 5) can give six values.
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); };

  // Twelve fighters close together so that blows reach: the friend, players, knives, a child.
  const char* names[] = {"Друг",    "Игрок",           "Хулиган (нож)", "Ромео",
                         "Девочка", "Бродяга с ножом", "Третий",        "Пятый",
                         "Тень",    "Десятый",         "Одиннадцатый",  "Двенадцатый"};
  for (Long i = 0; i < 12; ++i) {
    // Three rows of four, with the middle row shifted by one: i = 0 stands at (-6, -6), i = 5 at
    // (-3, -7) and i = 11 at (0, -8). Neighbours in a row are 2 apart in X, neighbours in
    // adjoining rows 1 in X and 1 in Y.
    const Long x = -6 + 2 * (i % 4) + ((i / 4) % 2), y = -6 - i / 4;
    // The loops below address the fighters as 1 to 12, so they rely on these numbers following the
    // order of adding.
    const Long n = stage.add({.name = names[i],
                              .sex = i % 3 == 1 ? 1 : 0,
                              .age = i == 4 ? 0 : 1,
                              .x = x,
                              .y = y,
                              .direction = i % 6,
                              .teamA = i % 2 == 1,
                              .human = i < 3});
    stage.F(n).AimInjure = toBoolean(i % 2 == 0);
    if (i == 7) stage.F(n).X = 20, stage.F(n).Y = -16;  // a human-like runner near the exit
  }
  stage.F(8).Human = True;
  g.HiddenFighter = 9;
  g.SpareStones = 2;
  g.Rules[Rule::Push] = false;
  g.Rules[Rule::Kick] = false;
  g.Rules[Rule::CriticalOrgans] = false;
  // Fighter 8 was relocated by writing X and Y directly, which does not go through MoveFighter, so
  // the cell map has to be rebuilt from the rows before anything is tried.
  RebuildOccupancy(g);

  // Taken after the whole setup; an earlier capture would report the hidden fighter, the stones
  // and the rules set above as changes.
  const auto before = capture(g);
  int moves = 0, landed = 0, knockdowns = 0;
  for (int step = 0; step < 4000; ++step) {
    const Long n = uniform(1, 12);
    Fighter& f = stage.F(n);
    // Points are dealt anew at each step, so earlier actions cannot exhaust a fighter for the rest
    // of the run, and low values down to 0 are tried too.
    f.ActionPoints = uniform(0, 16);
    // One step in six is a move, one in six a turn or a run for the exit, and the remaining four
    // in six are blows.
    switch (uniform(0, 5)) {
      case 0: {
        const Long x = f.X;
        MoveFighter(g, n, f.X + uniform(-4, 4), f.Y + uniform(-2, 2), false);
        // Counts a change of X only, so a step that alters just Y is missed and the total is a
        // lower bound.
        moves += f.X != x;
        break;
      }
      case 1:
        if (n == 8)
          MoveFighter(g, n, 20, -18, false);
        else
          TurnFighter(g, n, uniform(0, 1) * 2 - 1, false);
        // The direction step is -1 or 1: 0 * 2 - 1 = -1 and 1 * 2 - 1 = 1.
        break;
      default: {
        f.BlowType = uniform(0, 4);
        f.BlowSpeed = uniform(0, 4);
        // Cleared in about a quarter of the blow steps, so a stone once used does not stay marked
        // as used for the whole run.
        if (uniform(0, 3) == 0) f.StoneUsed() = False;
        // Mostly at the nearest fighter, so that blows reach.
        Long target = uniform(1, 12);
        // In the other quarter the random target stands, which may be far away or even the
        // attacker itself.
        if (uniform(0, 3) != 0) {
          Long best = 1 << 30;
          for (Long m = 1; m <= 12; ++m) {
            // Squared distance with rows weighted by 3, which makes the neighbours equally near:
            // (2, 0) gives 4 and (1, 1) gives 1 + 3 = 4. On a tie the lower number wins, because
            // the comparison below is strict.
            const Long d = (stage.F(m).X - f.X) * (stage.F(m).X - f.X) +
                           3 * (stage.F(m).Y - f.Y) * (stage.F(m).Y - f.Y);
            if (m != n && d < best) best = d, target = m;
          }
        }
        // Read before the blow, as PerformBlow writes its outcome straight into the target's row.
        const double hits = stage.F(target).Hits;
        const Long status = stage.F(target).Status;
        PerformBlow(g, n, target, false);
        landed += stage.F(target).Hits < hits;
        // Only the passage from fighting to lying counts, so further blows at someone already down
        // do not raise the number.
        knockdowns += status == Status::Fighting && stage.F(target).Status == Status::Lying;
        break;
      }
    }
    // Keep the field busy: the fallen get up now and then.
    if (step % 50 == 0) {
      // Runs at steps 0, 50 and so on up to 3950, 80 times in all. RestoreFighter falls between
      // the two captures, so it is held to the same rule as the trial actions.
      for (Long m = 1; m <= 12; ++m) {
        if (stage.F(m).Hits < 3) RestoreFighter(g, m);
      }
    }
  }

  // The pointers are dereferenced to compare contents; the two captures have different addresses.
  EXPECT_TRUE(*capture(g) == *before);
  // Equality alone would also pass if the setup had already changed these values, so the expected
  // ones are stated outright.
  EXPECT_EQ(g.FightResult, FightResult::None);
  EXPECT_EQ(g.HiddenFighter, 9);
  EXPECT_FALSE(g.ViolationNoted);
  EXPECT_TRUE(stage.protocol.lines.empty());
  EXPECT_TRUE(stage.view.calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(stage.folder));

  // The runs did fight.
  EXPECT_GT(moves, 20);
  // Had the actions all been refused or missed, nothing would have changed and the checks above
  // would pass without proving anything.
  EXPECT_GT(landed, 50);
  EXPECT_GT(knockdowns, 5);
}

// Four of the six scenarios keep LiveOutput on, so there the silence has to come from show being
// false and not from output being switched off.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, TrialRuns,
    ::testing::Values(Scenario{Episode::FirstContact, Surface::Gym, true, 11},
                      Scenario{Episode::ParkMeeting, Surface::Glade, true, 12},
                      Scenario{Episode::TrialByCombat, Surface::Slabs, true, 13},
                      Scenario{Episode::DesertSurvival, Surface::Desert, true, 14},
                      Scenario{Episode::CrowdBrawl, Surface::Slabs, false, 15},
                      Scenario{Episode::FirstContact, Surface::Glade, false, 16}));

// A silent simulation tells nothing even of a step taken with show, and puts the output back as
// it found it, also when one runs inside another.
TEST(SilentSimulation, TellsNothingAndPutsTheOutputBackAsItFoundIt) {
  // Both starting values are tried, because a guard that simply switched output on at its end
  // would pass with true alone.
  for (const bool live : {true, false}) {
    FightStage stage;
    Game& g = stage.g();
    g.LiveOutput = live;
    {
      SilentSimulation outer(g);
      {
        SilentSimulation inner(g);
        say(g, true, "внутри");
      }
      // The inner guard has ended and put back what it found, which is the outer guard's false, so
      // the next line must still be swallowed.
      EXPECT_FALSE(g.LiveOutput) << live;
      say(g, true, "снаружи");
    }
    EXPECT_EQ(g.LiveOutput, live);
    EXPECT_TRUE(stage.protocol.lines.empty()) << live;
    say(g, true, "после");
    // A count of one shows that the two silenced lines were dropped, not held back and delivered
    // later.
    EXPECT_EQ(stage.protocol.lines.size(), live ? 1u : 0u);
  }
}

}  // namespace
}  // namespace tv
