// Starting and stopping a fight, the turn rotation through the real sequencer, the rage of the
// first episode, the children's rule of the fifth one, and a stack that does not grow with the
// number of computer turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "battle/BattleScreenEvents.h"
#include "battle/FightFlow.h"
#include "battle/FightResultPanel.h"
#include "core/Cp1251.h"
#include "core/EpisodeTables.h"
#include "fight/FightResult.h"
#include "situations/SilentView.h"
#include "support/FightFixture.h"
#include "support/ScriptedRandom.h"

namespace tv {
namespace {

using test::Arena;

using test::readFile;

std::filesystem::path logFile(Arena& arena) {
  return arena.folder / "FightLogs" / (arena.g().Log.FightLogName + ".txt");
}

bool contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

long countOf(const std::vector<std::string>& calls, const std::string& text) {
  return std::count(calls.begin(), calls.end(), text);
}

// The calls after the last occurrence of `marker`.
std::vector<std::string> callsAfterLast(const test::RecordingView& view,
                                        const std::string& marker) {
  auto it = std::find(view.calls.rbegin(), view.calls.rend(), marker);
  return {it.base(), view.calls.end()};
}

// "Создать" waits for a click on a cell; a fight started meanwhile ends the wait with no cell,
// so that the click, when it comes after the fight, creates nobody.
TEST(FightStartAndStop, StartingAFightEndsTheWaitForACell) {
  Arena arena;
  Game& g = arena.g();
  g.Screen.MoveMode = true;
  g.Screen.MoveTargetValid = true;
  SetFight(g, true);
  EXPECT_TRUE(g.FightActive);
  EXPECT_FALSE(g.Screen.MoveMode);
  EXPECT_FALSE(g.Screen.MoveTargetValid);
}

TEST(FightStartAndStop, AnEmptyTableStartsAndStopsAtOnce) {
  Arena arena;
  Game& g = arena.g();
  g.FightName = "7";
  StartStopToggle(g);

  EXPECT_FALSE(g.FightActive);
  EXPECT_FALSE(g.Busy);
  EXPECT_EQ(g.Log.FightLogName, "7_Fight_17.12.2026_95743");
  EXPECT_EQ(arena.protocol.lines, (std::vector<std::string>{"Бой начат", "Бой закончен"}));
  const std::string log = Cp1251ToUtf8(readFile(logFile(arena)));
  EXPECT_NE(log.find("17.12.2026_95743\tБой начат\r\n"), std::string::npos);
  EXPECT_EQ(log.find("Бой закончен"), std::string::npos);  // the log is closed first
  EXPECT_FALSE(g.Log.FightLog.is_open());
  EXPECT_EQ(countOf(arena.view.calls, "SnapshotFight"), 1);
  EXPECT_EQ(countOf(arena.view.calls, "RequestChooser"), 1);
  EXPECT_EQ(arena.view.callsStartingWith("SetFightControls"),
            (std::vector<std::string>{"SetFightControls 1", "SetFightControls 0"}));
  EXPECT_EQ(arena.view.calls.back(), "RequestChooser");
}

TEST(FightStartAndStop, IgnoredWhileBusy) {
  Arena arena;
  Game& g = arena.g();
  arena.add(0, 0, true, true);
  g.Busy = true;
  StartStopToggle(g);
  EXPECT_FALSE(g.FightActive);
  EXPECT_TRUE(arena.view.calls.empty());
  g.Busy = false;
  g.FightActive = true;
  g.Busy = true;
  EndOfTurn(g);
  EXPECT_TRUE(arena.view.calls.empty());
}

TEST(FightStartAndStop, StoppingAFightWithAnUnfoundHiddenFighterIsADraw) {
  Arena arena;
  Game& g = arena.g();
  arena.add(0, 0, false, true);
  arena.add(6, 0, true, true);
  g.HiddenFighter = 2;
  StartStopToggle(g);
  ASSERT_TRUE(g.FightActive);
  StartStopToggle(g);
  EXPECT_FALSE(g.FightActive);
  EXPECT_EQ(g.FightResult, FightResult::Neutral);
  EXPECT_EQ(arena.view.calls.back(), "ShowFightResult Ничья");
  EXPECT_EQ(arena.view.shownPanel.lines.front(), "Затаившийся боец так и не выдал себя");
}

TEST(PlayerTurns, StartWithPointsAPauseAndWaitForThePlayer) {
  Arena arena;
  Game& g = arena.g();
  arena.add(0, 0, false, true);
  arena.add(6, 0, true, true);
  g.Rules[Rule::CriticalOrgans] = false;
  g.F(1).AimInjure = True;
  g.F(1).PointDebt = 2;
  g.F(1).SavedPoints = 3;
  StartStopToggle(g);

  ASSERT_TRUE(g.FightActive);
  EXPECT_FALSE(g.Busy);
  EXPECT_EQ(g.CurrentFighter, 1);
  EXPECT_EQ(g.F(1).ActionPoints, 7);  // speed 8 - 2 + 0.75, rounded
  EXPECT_EQ(g.F(1).SelfExam, -1);
  EXPECT_EQ(g.F(1).AimInjure, False);
  EXPECT_EQ(g.ComputerTurns, 0);
  EXPECT_EQ(callsAfterLast(arena.view, "ShowTurnFighter 1"),
            (std::vector<std::string>{"ZOrders", "SetShapeOD", "UpdatePicture1", "DoEvents",
                                      "Wait 400"}));

  g.F(1).ActionPoints = 3;
  EndOfTurn(g);
  EXPECT_EQ(g.CurrentFighter, 2);
  EXPECT_EQ(g.F(1).SavedPoints, 3);
  EXPECT_EQ(countOf(arena.view.calls, "SnapshotFight"), 1);  // after the player's turn
  EndOfTurn(g);
  EXPECT_EQ(g.CurrentFighter, 1);
  EXPECT_EQ(g.F(1).ActionPoints, 9);  // 8 + 3 / 4, rounded
}

TEST(PlayerTurns, TheHighlightFramesThePauseWhenAsked) {
  Arena arena;
  Game& g = arena.g();
  g.Options.NoHighlight = false;
  arena.add(0, 0, false, true);
  StartStopToggle(g);
  EXPECT_EQ(callsAfterLast(arena.view, "ShowTurnFighter 1"),
            (std::vector<std::string>{"ZOrders", "SetShapeOD", "UpdatePicture1",
                                      "SetCritterHighlight 1 1", "DoEvents", "Wait 400", "DoEvents",
                                      "SetCritterHighlight 1 0"}));
}

TEST(PlayerTurns, LyingAndRemovedFightersGetNoTurn) {
  Arena arena;
  Game& g = arena.g();
  arena.add(0, 0, false, true);
  arena.add(4, 0, true, true);
  arena.add(8, 0, true, true);
  arena.add(12, 0, true, true);
  g.F(2).Status = Status::Lying;
  g.F(4).OnField = False;
  StartStopToggle(g);
  std::vector<Long> order{g.CurrentFighter};
  for (int i = 0; i < 5; ++i) {
    EndOfTurn(g);
    order.push_back(g.CurrentFighter);
  }
  EXPECT_EQ(order, (std::vector<Long>{1, 3, 1, 3, 1, 3}));
}

TEST(PlayerTurns, SandLeavesTheEyesOnHalfTheDraws) {
  for (const auto& [draw, female, clears] :
       {std::tuple{0.5, false, true}, std::tuple{0.4999, false, false},
        std::tuple{0.75, true, true}}) {
    Arena arena;
    Game& g = arena.g();
    arena.add(0, 0, false, true);
    arena.add(6, 0, true, true);
    g.F(1).setNameUtf8("Вера");
    g.F(1).Sex = female ? 1 : 0;
    StartStopToggle(g);
    g.F(1).SandInEyes() = True;
    auto script = std::make_unique<test::ScriptedRandom>(std::vector<double>{draw});
    auto* scripted = script.get();
    g.setRandom(std::move(script));
    arena.protocol.lines.clear();
    EndOfTurn(g);
    EXPECT_EQ(scripted->remaining(), 0u);
    EXPECT_EQ(isTrue(g.F(1).SandInEyes()), !clears);
    if (clears) {
      EXPECT_EQ(arena.protocol.lines,
                std::vector<std::string>{female ? "Вера протёрла глаза от песка"
                                                : "Вера протёр глаза от песка"});
    } else {
      EXPECT_TRUE(arena.protocol.lines.empty());
    }
  }
}

// A computer fighter of team A against a player far away, so that the series ends at once.
struct ComputerThenPlayer {
  explicit ComputerThenPlayer(Long episode) {
    Game& g = arena.g();
    g.Episode = episode;
    RebuildOccupancy(g);
    computer = arena.add(-16, -12, true, false);
    player = arena.add(4, -12, false, true);
  }
  Arena arena;
  Long computer = 0;
  Long player = 0;
};

TEST(Rage, ARuleBreakerFliesIntoARageInTheFirstEpisode) {
  ComputerThenPlayer s(0);
  Game& g = s.arena.g();
  g.Options.SoundOn = true;
  g.F(s.computer).RuleBreaker = True;
  g.F(s.computer).setNameUtf8("Хулиган");
  StartStopToggle(g);

  EXPECT_EQ(g.CurrentFighter, s.player);
  EXPECT_EQ(g.F(s.computer).Enraged, 1);
  EXPECT_EQ(g.F(s.computer).AimInjure, True);
  const auto clouds = s.arena.view.callsStartingWith("ShowCloudOverFighter");
  ASSERT_EQ(clouds.size(), 1u);
  const std::string swear =
      clouds[0].substr(std::string("ShowCloudOverFighter ").size(), clouds[0].size() - 23);
  EXPECT_TRUE(contains(s.arena.protocol.lines, "Хулиган разъярён \"" + swear + "\""));
  const auto shown = std::find(s.arena.view.calls.begin(), s.arena.view.calls.end(), clouds[0]);
  ASSERT_NE(shown + 2, s.arena.view.calls.end());
  EXPECT_EQ(*(shown + 1), "DoEvents");
  EXPECT_EQ(*(shown + 2), "PlaySound " + g.Files.programPath("Sounds/misc/Censor.wav").string());
  const auto hidden = std::find(shown, s.arena.view.calls.end(), "HideCloud");
  ASSERT_NE(hidden, s.arena.view.calls.end());
  EXPECT_EQ(*(hidden - 1), "Wait 1000");
}

TEST(Rage, NoSoundWithSoundsOff) {
  ComputerThenPlayer s(0);
  Game& g = s.arena.g();
  g.F(s.computer).RuleBreaker = True;
  StartStopToggle(g);
  EXPECT_EQ(g.F(s.computer).Enraged, 1);
  EXPECT_TRUE(s.arena.view.callsStartingWith("PlaySound").empty());
}

TEST(Rage, NeverOutsideTheFirstEpisode) {
  for (Long episode = 1; episode < 7; ++episode) {
    ComputerThenPlayer s(episode);
    Game& g = s.arena.g();
    g.F(s.computer).RuleBreaker = True;
    g.F(s.computer).Fitness = 0.5;
    StartStopToggle(g);
    for (int turn = 0; turn < 20; ++turn) EndOfTurn(g);
    EXPECT_EQ(g.F(s.computer).Enraged, 0) << episode;
    EXPECT_TRUE(s.arena.view.callsStartingWith("ShowCloudOverFighter").empty());
  }
}

TEST(Rage, NotOnceAResultIsRecorded) {
  ComputerThenPlayer s(0);
  Game& g = s.arena.g();
  g.F(s.computer).RuleBreaker = True;
  g.FightResult = FightResult::Victory;
  StartStopToggle(g);
  EXPECT_EQ(g.F(s.computer).Enraged, 0);
}

// Drops every candidate of the search (which runs with the output off), so the computer plays
// the empty plan, and hands out the scripted numbers to everything drawn with the output on.
class DroppingSearchRandom : public Random {
 public:
  DroppingSearchRandom(const Game& g, std::vector<double> live)
      : m_game(g), m_live(std::move(live)) {}
  double Rnd() override { return m_game.LiveOutput ? m_live.Rnd() : 0.9; }
  void Randomize() override {}
  std::size_t remaining() const { return m_live.remaining(); }

 private:
  const Game& m_game;
  test::ScriptedRandom m_live;
};

TEST(Rage, TheNumberIsDrawnInSinglePrecisionWheneverTheFighterIsNotYetEnraged) {
  struct Case {
    const char* what;
    Byte enraged;
    Byte fightResult;
    bool ruleBreaker;
    bool hurt;
    std::vector<double> live;  // the rage number, then the swear string's numbers
    bool rage;
  };
  const Case cases[] = {
      {"a recorded result", 0, FightResult::Victory, true, true, {0.05}, false},
      {"already enraged", 1, FightResult::None, true, true, {}, false},
      {"just below 0.1 as a double, 0.1 as a single",
       0,
       FightResult::None,
       false,
       true,
       {0.0999999999},
       false},
      {"below 0.1", 0, FightResult::None, false, true, {0.0999, 0.0, 0.0, 0.2, 0.4}, true},
      {"unhurt", 0, FightResult::None, false, false, {0.0}, false},
      {"a rule breaker whatever the number",
       0,
       FightResult::None,
       true,
       false,
       {0.99, 0.0, 0.0, 0.2, 0.4},
       true},
  };
  for (const Case& c : cases) {
    ComputerThenPlayer s(0);
    Game& g = s.arena.g();
    Fighter& f = g.F(s.computer);
    f.setNameUtf8("Хулиган");
    f.Enraged = c.enraged;
    f.RuleBreaker = toBoolean(c.ruleBreaker);
    if (c.hurt) f.Hits = f.BaseHits * 0.72;  // fitness 0.9 after the turn start's recompute
    g.FightResult = c.fightResult;
    auto random = std::make_unique<DroppingSearchRandom>(g, c.live);
    auto* script = random.get();
    g.setRandom(std::move(random));
    StartStopToggle(g);

    EXPECT_EQ(g.CurrentFighter, s.player) << c.what;
    EXPECT_EQ(script->remaining(), 0u) << c.what;
    EXPECT_EQ(f.Enraged, c.rage ? 1 : c.enraged) << c.what;
    EXPECT_EQ(contains(s.arena.protocol.lines, "Хулиган разъярён \"@#$\""), c.rage) << c.what;
  }
}

TEST(ComputerTurns, TheSearchIsSilentAndThePlanIsPlayedAfterTheAim) {
  ComputerThenPlayer s(1);
  Game& g = s.arena.g();
  StartStopToggle(g);
  EXPECT_EQ(g.ComputerTurns, 0);  // the player's turn has begun
  EXPECT_TRUE(g.LiveOutput);
  const auto& calls = s.arena.view.calls;
  const auto disabled = std::find(calls.begin(), calls.end(), "SetTurnButtonsEnabled 0");
  ASSERT_NE(disabled, calls.end());
  // The search draws and tells nothing; the aim refreshes the panel, then the plan plays.
  EXPECT_EQ(*(disabled + 1), "UpdatePicture1");
  const auto enabled = std::find(disabled, calls.end(), "SetTurnButtonsEnabled 1");
  ASSERT_NE(enabled, calls.end());
  EXPECT_EQ(std::vector<std::string>(enabled - 3, enabled),
            (std::vector<std::string>{"SetShapeOD", "UpdatePicture1", "DoEvents"}));
}

TEST(ComputerTurns, ChildrenOfTheFifthEpisodeHoldBackTwiceWhileRowTenIsFar) {
  Arena arena;
  Game& g = arena.g();
  g.Episode = Episode::CrowdBrawl;
  const Long child = arena.add(0, 0, true, false);
  g.F(child).Age = 0;
  g.F(child).Dress = 0;
  for (int i = 2; i <= 10; ++i) {
    arena.add(-20 + 2 * i, 10, true, false);
    g.F(i).OnField = False;
  }
  g.F(10).X = 10;
  g.F(10).Y = 0;
  const Long player = arena.add(-18, -16, false, true);
  RebuildOccupancy(g);

  auto turnActions = [&] {
    const auto& calls = arena.view.calls;
    const auto disabled = std::find(calls.rbegin(), calls.rend(), "SetTurnButtonsEnabled 0").base();
    const auto enabled = std::find(disabled, calls.end(), "SetTurnButtonsEnabled 1");
    return std::vector<std::string>(disabled, enabled);
  };
  StartStopToggle(g);
  EXPECT_EQ(g.CurrentFighter, player);
  EXPECT_EQ(g.SkippedTurns, 1);
  EXPECT_EQ(turnActions(), std::vector<std::string>{"UpdatePicture1"});
  EndOfTurn(g);
  EXPECT_EQ(g.SkippedTurns, 2);
  EXPECT_EQ(turnActions(), std::vector<std::string>{"UpdatePicture1"});
  EndOfTurn(g);
  EXPECT_EQ(g.SkippedTurns, 2);
  EXPECT_GT(turnActions().size(), 1u);  // the plan was played this time
}

TEST(ComputerTurns, ASeriesThatEndsTheFightStopsItOnceAndForAll) {
  Arena arena;
  Game& g = arena.g();
  const Long player = arena.add(-16, -12, false, true);
  arena.add(10, 10, true, false);
  arena.add(14, 10, true, false);
  g.FightResult =
      FightResult::Victory;  // already decided; the rotation only waits for the turns to run out
  StartStopToggle(g);
  ASSERT_EQ(g.CurrentFighter, player);
  g.F(player).Status = Status::Lying;  // the player lies down: from now on only the computer acts
  EndOfTurn(g);

  EXPECT_FALSE(g.FightActive);
  EXPECT_FALSE(g.Busy);
  EXPECT_EQ(g.ComputerTurns, 4);
  EXPECT_EQ(arena.view.callsStartingWith("SetFightControls"),
            (std::vector<std::string>{"SetFightControls 1", "SetFightControls 0"}));
  // The decided fight is told on its panel, and the chooser comes when the player asks for it.
  EXPECT_EQ(countOf(arena.view.calls, "ShowFightResult Победа"), 1);
  EXPECT_EQ(countOf(arena.view.calls, "RequestChooser"), 0);
  ResultPanelPress(g, ResultChoice::Episodes);
  EXPECT_EQ(countOf(arena.view.calls, "RequestChooser"), 1);
  EXPECT_EQ(std::count(arena.protocol.lines.begin(), arena.protocol.lines.end(), "Бой начат"), 1);
  EXPECT_EQ(std::count(arena.protocol.lines.begin(), arena.protocol.lines.end(), "Бой закончен"),
            1);
}

// Remembers where the stack stood at every turn start.
class DepthProbe : public SilentView {
 public:
  DepthProbe() : SilentView(0) {}
  void ShowTurnFighter(Long) override {
    volatile char here = 0;
    depths.push_back(reinterpret_cast<std::uintptr_t>(&here));
  }
  bool KeepFighting() override { return --turnsLeft > 0; }
  void RequestChooser() override { ++chooserRequests; }
  std::vector<std::uintptr_t> depths;
  long turnsLeft = 0;
  int chooserRequests = 0;
};

// Two computer fighters of one team that get no action points: a fight nobody can win.
void addSlowAllies(Arena& arena) {
  for (Long x : {-10, 10}) {
    const Long n = arena.add(x, 0, true, false);
    arena.g().F(n).BaseVelocity = 0;
    RestoreFighter(arena.g(), n);
  }
}

TEST(ComputerTurns, TenThousandInARowLeaveTheStackWhereOneDoes) {
  Arena arena;
  Game& g = arena.g();
  DepthProbe probe;
  probe.turnsLeft = 10000;
  g.setView(&probe);
  // Two slow allies: nobody can win, so only the turn limit ends the series.
  addSlowAllies(arena);
  StartStopToggle(g);
  EXPECT_FALSE(g.FightActive);
  EXPECT_EQ(probe.chooserRequests, 1);
  ASSERT_EQ(probe.depths.size(), 10000u);
  EXPECT_EQ(std::count(probe.depths.begin(), probe.depths.end(), probe.depths.front()), 10000);
  EXPECT_EQ(g.ComputerTurns, 10000);
}

// The player presses "Конец боя" during a wait of the computer's turn (the turn start's pause,
// an animation), as the window lets the press through.
class PressingStop : public SilentView {
 public:
  explicit PressingStop(Game& game) : SilentView(0), m_game(game) {}
  void Wait(Long) override {
    if (++waits != pressAtWait) return;
    turnsAtPress = m_game.ComputerTurns;
    Command2Click(m_game);
  }
  void SetStopEnabled(bool enabled) override { stopEnabled += enabled ? 1 : 0; }
  // "Да" to giving the fight up.
  bool AskYesNo(const std::string&, const std::string&, MessageIcon) override {
    ++questions;
    return true;
  }
  bool KeepFighting() override { return --turnsLeft > 0; }
  void RequestChooser() override { ++chooserRequests; }
  int waits = 0;
  int pressAtWait = 5;
  long turnsAtPress = -1;
  int stopEnabled = 0;
  long turnsLeft = 100000;
  int chooserRequests = 0;
  int questions = 0;

 private:
  Game& m_game;
};

// Without a fighter of the player's the computer would play on for good; its stop button stays
// usable, and a press stops the fight once the turn it came in is over.
TEST(ComputerTurns, AFightWithoutThePlayersFightersStopsWhenAsked) {
  Arena arena;
  Game& g = arena.g();
  PressingStop view(g);
  g.setView(&view);
  addSlowAllies(arena);
  StartStopToggle(g);
  EXPECT_FALSE(g.FightActive);
  EXPECT_FALSE(g.StopAsked);
  EXPECT_EQ(view.chooserRequests, 1);
  // The turn whose start the press came in is played, and no other after it.
  ASSERT_GE(view.turnsAtPress, 0);
  EXPECT_EQ(g.ComputerTurns, view.turnsAtPress + 1);
  EXPECT_EQ(view.stopEnabled, g.ComputerTurns);
  EXPECT_EQ(view.questions, 1);

  // With a fighter of the player's on its feet the press waits for the player's turn, as every
  // command does while the computer acts; one lying on the field counts for nothing.
  Arena withPlayer;
  Game& h = withPlayer.g();
  withPlayer.add(10, 0, true, false);
  const Long player = withPlayer.add(0, -10, false, true);
  EXPECT_TRUE(PlayerFighterLeft(h));
  h.FightActive = true;
  h.Busy = true;
  withPlayer.view.answerYes = true;
  Command2Click(h);
  EXPECT_FALSE(h.StopAsked);
  EXPECT_TRUE(withPlayer.view.callsStartingWith("AskYesNo").empty());  // nothing to ask yet
  h.F(player).Status = Status::Lying;
  EXPECT_FALSE(PlayerFighterLeft(h));
  Command2Click(h);
  EXPECT_TRUE(h.StopAsked);
}

TEST(ComputerTurns, TwoComputerTeamsFightToAResult) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Arena arena(seed);
    Game& g = arena.g();
    arena.view.turnsAllowed = 3000;
    arena.add(0, 0, false, false, 0);
    arena.add(2, 0, true, false, 3);
    arena.add(-2, 0, false, false, 0);
    arena.add(4, 0, true, false, 3);
    StartStopToggle(g);
    EXPECT_FALSE(g.FightActive) << seed;
    EXPECT_TRUE(g.FightResult == FightResult::Victory || g.FightResult == FightResult::Defeat)
        << seed;
    EXPECT_GT(arena.view.turnsAllowed, 0) << seed;  // it ended by itself
    EXPECT_GT(g.ComputerTurns, g.FighterCount) << seed;
    EXPECT_EQ(arena.view.callsStartingWith("ShowFightResult").size(), 1u) << seed;
    EXPECT_EQ(countOf(arena.view.calls, "RequestChooser"), 0) << seed;
    EXPECT_EQ(arena.protocol.lines.front(), "Бой начат");
    EXPECT_EQ(arena.protocol.lines.back(), "Бой закончен");
  }
}

TEST(ComputerTurns, FightsWhoseStatisticsAndLogsCannotBeWrittenPlayToTheirResultsAndTellOnce) {
  Arena arena(3);
  Game& g = arena.g();
  // Files standing where the situations folder and the log folder should be.
  test::writeFile(arena.folder / "Vesk", "");
  test::writeFile(arena.folder / "FightLogs", "");
  g.FightName = "1";
  arena.view.turnsAllowed = 3000;
  arena.add(0, 0, false, false, 0);
  arena.add(2, 0, true, false, 3);
  for (int fight = 0; fight < 2; ++fight) {
    for (Long n = 1; n <= 2; ++n) RestoreFighter(g, n);
    g.FightResult = FightResult::None;
    StartStopToggle(g);
    RecordResult(g, "S");
    EXPECT_FALSE(g.FightActive);
    EXPECT_TRUE(g.FightResult == FightResult::Victory || g.FightResult == FightResult::Defeat);
    EXPECT_TRUE(contains(arena.protocol.lines,
                         g.FightResult == FightResult::Victory ? "Победа" : "Поражение"));
  }
  const auto messages = arena.view.callsStartingWith("ShowMessage");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("журнал боя"), std::string::npos);
  EXPECT_NE(messages[1].find("статистику боя"), std::string::npos);
  EXPECT_EQ(arena.view.callsStartingWith("ShowFightResult").size(), 2u);
  EXPECT_EQ(countOf(arena.view.calls, "RequestChooser"), 0);
}

}  // namespace
}  // namespace tv
