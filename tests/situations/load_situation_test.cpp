// "Загрузить ситуацию" on the rules side:
// - leaving the chooser, a situation that cannot be read, the chooser's request, the reset
//   fight state and the background;
// - the intro: parts split at "&", the part the music starts with, Busy while it shows, Cancel,
//   no music without a device or a file; an intro read to the end remembered, and the skip its
//   first box then offers;
// - empty and unreadable intro texts; the intro text's lines;
// - the checks of an untouched episode start, and the questions after the last episode;
// - the arrangements before the fight starts, and the start record;
// - a hundred re-offers in a row that leave nothing growing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/FightFlow.h"
#include "core/Cp1251.h"
#include "core/EpisodeTables.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "situations/LoadSituation.h"
#include "situations/LoadStage.h"
#include "situations/Statistics.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::episodeId;
using test::EpisodeSituation;
using test::LoadStage;
using test::readFile;
using test::writeFile;

// The view's record of the intro and its music, in order.
std::vector<std::string> introCalls(const test::RecordingView& view) {
  // Keeps a call when it begins with one of the prefixes, since rfind with position 0 can match
  // only at the start. "AskOk" therefore also catches AskOkCancel and AskOkSkipCancel, while
  // AskYesNo, messages and drawing calls drop out.
  std::vector<std::string> out;
  for (const auto& c : view.calls) {
    for (const char* prefix : {"AskOk", "PlayMusic", "StopMusic"}) {
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
  }
  return out;
}

// Episodes count from 0 here, so the title of episode 0 is the first entry of the table.
std::string title(Long e) {
  return std::string(EpisodeTitles[static_cast<std::size_t>(e)]);
}

// Rebuilds the line the recording view writes for an intro box. With okOnly the expected call is
// AskOk, without it AskOkCancel.
std::string box(Long e, const std::string& text, bool okOnly = false) {
  return std::string(okOnly ? "AskOk [" : "AskOkCancel [") + title(e) + "] information " + text;
}

// Records Busy at every intro box.
class IntroView : public test::RecordingView {
 public:
  // Samples Busy before handing the call on, so the value is the one the game had when the box
  // came up. The box with a Skip button goes through another method and leaves no sample.
  bool AskOkCancel(const std::string& text, const std::string& boxTitle, MessageIcon icon,
                   bool okOnly) override {
    if (game) busyAtBoxes.push_back(game->Busy);
    return RecordingView::AskOkCancel(text, boxTitle, icon, okOnly);
  }
  // Null until SetUp fills it in, hence the check before Busy is read.
  Game* game = nullptr;
  std::vector<bool> busyAtBoxes;
};

const std::string ThreeParts = "Первая&Вторая&Третья\r\n";

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.game = &g;
    g.setView(&view);
  }
  // The episode's proper start with its intro and music, and the player picking it.
  void episode(Long e, const std::string& intro) {
    // The number of fighters on the field comes from the game's own table, so the situation passes
    // the start check of whichever episode is asked for.
    stage.writeSituation(e, {.onField = EpisodeNumbers[static_cast<std::size_t>(e)]});
    // Intro files are stored in Windows-1251, while the literals in these tests are UTF-8.
    stage.writeIntro(e, Utf8ToCp1251(intro));
    // The tests look only at the recorded PlayMusic call, so a file of four bytes is enough to
    // stand for the music.
    writeFile(musicFile(e), "MThd");
    choose(e);
  }
  void choose(Long e) {
    view.onRunChooser = [this, e](const ChooserRequest&) {
      g.Episode = e;
      return ChooserResult{true, episodeId(e)};
    };
  }
  // File names count from 1: episode 0 has its music in 1.mid.
  fs::path musicFile(Long e) const { return stage.vesk / (std::to_string(e + 1) + ".mid"); }
  std::string play(Long e) const { return "PlayMusic " + musicFile(e).string(); }
  // A missing file reads as empty text, so comparing with "" means that no record was written,
  // whether or not the file exists.
  std::string stat(Long e) const {
    const fs::path file = stage.vesk / (episodeId(e) + ".stat");
    return fs::exists(file) ? readFile(file) : "";
  }
  bool started() const {
    return std::count(stage.protocol.lines.begin(), stage.protocol.lines.end(), "Бой начат") > 0;
  }
  // (A snapshot of a running fight keeps its FightActive: it is shown as it was saved.)
  void expectNoStart(Long e) {
    // Looks for the three traces of a start: the fight controls switched, the protocol line and
    // the statistics record. None of them may be there.
    EXPECT_TRUE(view.callsStartingWith("SetFightControls").empty());
    EXPECT_FALSE(started());
    EXPECT_EQ(stat(e), "");
  }
  void expectStart(Long e) {
    EXPECT_TRUE(g.FightActive);
    EXPECT_TRUE(started());
    const std::string records = stat(e);
    // An assertion that ends this helper early, because the next line reads the first character.
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], 'S');
    // One line feed means one record, so a start that was recorded twice fails here.
    EXPECT_EQ(std::count(records.begin(), records.end(), '\n'), 1);
  }

  // The order of these members matters: g is bound to the game inside stage, so stage has to be
  // constructed before it.
  LoadStage stage;
  Game& g = stage.g();
  IntroView view;
};

// ---------------------------------------------------------------------------------------------
// The chooser and the situation file.

TEST_F(LoadTest, TheChooserIsAskedForTheEpisodesWithTheLastFightsName) {
  // The name of the last fight must come back as the file name that the chooser proposes.
  g.FightName = "3";
  bool openWhileUp = false;
  view.onRunChooser = [&](const ChooserRequest& request) {
    // Read inside the callback because the flag is down again once mnLoad_Click returns. The outer
    // checks cover both states.
    openWhileUp = g.Screen.ChooserOpen;
    EXPECT_EQ(g.Files.CurrentFolder, stage.vesk);
    EXPECT_EQ(request.FileMask, "*.bxs");
    EXPECT_EQ(request.FilePath, stage.vesk.string());
    EXPECT_EQ(request.FileName, "3");
    EXPECT_FALSE(request.SaveLoad);
    // A default result confirms nothing, so the load ends as if the player had left the chooser.
    return ChooserResult{};
  };
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::EndProgram);
  EXPECT_TRUE(openWhileUp);
  EXPECT_FALSE(g.Screen.ChooserOpen);
  EXPECT_EQ(view.calls.size(), 1u);  // the chooser only
}

// Going on takes both a confirmation and a name. The cases leave out one or both of them.
struct LeaveCase {
  const char* name;
  ChooserResult choice;
};

class LeavingTheChooser : public LoadTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheChooser, EndsTheProgram) {
  // A readable situation lies ready, so a fighter count of 0 shows that the load stopped before
  // reading and not that there was nothing to read.
  stage.writeSituation(0, {.onField = 2});
  view.chooserResults.push_back(GetParam().choice);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::EndProgram);
  EXPECT_EQ(g.FighterCount, 0);  // nothing was read
  EXPECT_EQ(view.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Load, LeavingTheChooser,
                         ::testing::Values(LeaveCase{"Exit", {false, ""}},
                                           LeaveCase{"ExitWithAName", {false, "1"}},
                                           LeaveCase{"ConfirmedWithoutAName", {true, ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadTest, ASituationThatCannotBeReadIsReportedAndNotOfferedAgain) {
  // Name and result of an earlier fight, set so that the checks below can show that a failed read
  // leaves them alone.
  g.FightName = "2";
  g.FightResult = FightResult::Victory;
  writeFile(stage.vesk / "1.bxs", std::string(10, '\0'));  // too short for a header
  // The intro exists and could be shown. That no box appears shows that the situation is read
  // before the intro.
  stage.writeIntro(0, "intro");
  choose(0);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::ReadFailed);
  // For a file that is merely too short the message ends here, without a reason. Compare the pipe
  // further down, where a reason follows.
  EXPECT_EQ(view.calls.back(), "ShowMessage [Таливерия] error Не удалось загрузить ситуацию");
  EXPECT_EQ(g.FightName, "2");
  EXPECT_EQ(g.FightResult, FightResult::Victory);
  EXPECT_TRUE(introCalls(view).empty());
}

TEST_F(LoadTest, TheFightStateIsResetAndTheEpisodesBackgroundShown) {
  episode(0, "");
  // Every field gets a value other than its reset value, since a field that already held it would
  // pass without being reset.
  g.FightResult = FightResult::Defeat;
  g.HiddenFighter = 12;
  g.SkippedTurns = 2;
  g.SpareStones = 1;
  g.ViolationNoted = true;
  // Only the path handed to SetBackground is checked, so the picture needs no real content.
  writeFile(stage.vesk / "1.bmp", "BM");
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_EQ(g.FightName, "1");
  EXPECT_EQ(g.FightResult, FightResult::None);
  EXPECT_EQ(g.HiddenFighter, 0);
  EXPECT_EQ(g.SkippedTurns, 0);
  EXPECT_EQ(g.SpareStones, 0);
  EXPECT_FALSE(g.ViolationNoted);
  // The situation's surface shows its own floor first; the episode's picture then replaces it.
  const auto backgrounds = view.callsStartingWith("SetBackground");
  ASSERT_FALSE(backgrounds.empty());
  EXPECT_EQ(backgrounds.back(), "SetBackground " + (stage.vesk / "1.bmp").string());
}

TEST_F(LoadTest, AMissingBackgroundIsSkipped) {
  // No picture is written for this episode. SetBackground may still be called for the surface's
  // own floor, so the loop forbids only paths inside the Vesk folder.
  episode(3, "");
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  for (const auto& call : view.callsStartingWith("SetBackground"))
    EXPECT_EQ(call.find("/Vesk/"), std::string::npos) << call;
}

// ---------------------------------------------------------------------------------------------
// The intro and its music.

struct MusicCase {
  const char* name;
  Long episode;
  // Counts from 0, so 1 means between the first box and the second.
  std::size_t musicBeforeBox;  // the music starts right before this box
};

class IntroMusic : public LoadTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(IntroMusic, ThreePartsOfOneLineWithTheMusicFromTheRightPart) {
  const Long e = GetParam().episode;
  episode(e, ThreeParts);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);

  // The text is split at "&" after its line ends have been normalised, so only the last part
  // carries the CR LF.
  std::vector<std::string> expected = {box(e, "Первая"), box(e, "Вторая"), box(e, "Третья\r\n")};
  // Puts the music among the boxes. For the second episode the index is 1, which gives first box,
  // music, second box, third box, and then the stop added below.
  expected.insert(expected.begin() + static_cast<long>(GetParam().musicBeforeBox), play(e));
  expected.push_back("StopMusic");
  EXPECT_EQ(introCalls(view), expected);
  // One sample for each of the three boxes, and the game must be busy at all of them.
  EXPECT_EQ(view.busyAtBoxes, (std::vector<bool>{true, true, true}));
  expectStart(e);
}

INSTANTIATE_TEST_SUITE_P(
    Load, IntroMusic,
    ::testing::Values(MusicCase{"FirstEpisodeFromTheFirstPart", Episode::FirstContact, 0},
                      MusicCase{"SecondEpisodeFromTheSecondPart", Episode::ParkMeeting, 1},
                      MusicCase{"FourthEpisodeFromTheFirstPart", Episode::DesertSurvival, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
  const char* name;
  Long episode;
  // One answer for each box in turn; false is Cancel. {true, false} accepts the first part and
  // cancels at the second.
  std::vector<bool> answers;
  std::vector<std::string> expected;  // "play", "stop" or the text of a box
};

class IntroCancel : public LoadTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(IntroCancel, StopsTheMusicSkipsTheRestAndOffersTheChooserAgain) {
  const Long e = GetParam().episode;
  episode(e, ThreeParts);
  // Has to be filled before the load, because the boxes are answered while mnLoad_Click is still
  // running.
  view.okCancelAnswers.assign(GetParam().answers.begin(), GetParam().answers.end());
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);

  std::vector<std::string> expected;
  for (const std::string& step : GetParam().expected) {
    // Turns the short words of the case into recorded calls; anything other than "play" and "stop"
    // is taken as the text of a box.
    expected.push_back(step == "play" ? play(e) : step == "stop" ? "StopMusic" : box(e, step));
  }
  EXPECT_EQ(introCalls(view), expected);
  EXPECT_FALSE(g.Busy);
  // The situation was read before the intro, and Cancel does not take its fighters away again.
  EXPECT_EQ(g.FighterCount, EpisodeNumbers[static_cast<std::size_t>(e)]);  // still shown
  expectNoStart(e);
}

// In BeforeTheMusicStarted the music would begin at the second box, but the first is cancelled. So
// neither "play" nor "stop" is expected: music that never started is not stopped.
INSTANTIATE_TEST_SUITE_P(
    Load, IntroCancel,
    ::testing::Values(CancelCase{"InTheMiddle",
                                 Episode::FirstContact,
                                 {true, false},
                                 {"play", "Первая", "Вторая", "stop"}},
                      CancelCase{"AtTheLastBox",
                                 Episode::FirstContact,
                                 {true, true, false},
                                 {"play", "Первая", "Вторая", "Третья\r\n", "stop"}},
                      CancelCase{
                          "BeforeTheMusicStarted", Episode::ParkMeeting, {false}, {"Первая"}},
                      CancelCase{"RightAfterTheMusicStarted",
                                 Episode::ParkMeeting,
                                 {true, false},
                                 {"Первая", "play", "Вторая", "stop"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An intro read to the end is remembered for the player, in the preferences and their file;
// one left with Cancel is not.
TEST_F(LoadTest, AnIntroReadToTheEndIsRememberedAndKept) {
  episode(0, ThreeParts);
  // Two answers for the first load, which ends at the second box. The second load finds none left
  // and its boxes count as accepted, so it runs to the end.
  view.okCancelAnswers = {true, false};
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);
  EXPECT_TRUE(g.preferences.IntrosRead.empty());
  // Cancel must not even create the settings file.
  EXPECT_FALSE(fs::exists(stage.folder / SettingsFileName));

  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_EQ(g.preferences.IntrosRead, std::vector<std::string>{"1"});
  // Reads the file afresh, which shows that the episode was saved and not merely noted in memory.
  EXPECT_EQ(LoadPreferences(stage.folder / SettingsFileName).IntrosRead,
            std::vector<std::string>{"1"});
}

struct SkipCase {
  const char* name;
  // Only the first box can answer Skip. In the ReadAgain case the boxes after it are ordinary ones
  // again.
  GameWindows::IntroAnswer first;  // the answer on the first box
  LoadOutcome outcome;
  std::vector<std::string>
      expected;  // "play", "stop", "skip:" + the text of the first box, or a box
};

class IntroSkip : public LoadTest, public ::testing::WithParamInterface<SkipCase> {};

// Once read to the end, the intro's first box offers to skip the rest; Cancel there still means
// no fight.
TEST_P(IntroSkip, TheFirstBoxOfAnIntroReadBeforeOffersToSkipTheRest) {
  episode(0, ThreeParts);
  // Marks the intro as read by the episode's id, which for episode 0 is "1".
  g.preferences.IntrosRead = {"1"};
  view.introAnswers = {GetParam().first};
  EXPECT_EQ(mnLoad_Click(g), GetParam().outcome);
  std::vector<std::string> expected;
  for (const std::string& step : GetParam().expected) {
    if (step == "play")
      expected.push_back(play(0));
    else if (step == "stop")
      expected.push_back("StopMusic");
    else if (step.starts_with("skip:"))
      expected.push_back("AskOkSkipCancel [" + title(0) + "] information " + step.substr(5));
    else
      expected.push_back(box(0, step));
  }
  EXPECT_EQ(introCalls(view), expected);
  EXPECT_FALSE(g.Busy);
  // Skip and Ok must both leave a running fight, Cancel none.
  EXPECT_EQ(g.FightActive, GetParam().outcome == LoadOutcome::Started);
}

// The music stops in all three cases. Skipping leaves out the remaining boxes but still goes on to
// the fight, while Cancel leads back to the chooser.
INSTANTIATE_TEST_SUITE_P(Load, IntroSkip,
                         ::testing::Values(SkipCase{"Skipped",
                                                    GameWindows::IntroAnswer::Skip,
                                                    LoadOutcome::Started,
                                                    {"play", "skip:Первая", "stop"}},
                                           SkipCase{"ReadAgain",
                                                    GameWindows::IntroAnswer::Ok,
                                                    LoadOutcome::Started,
                                                    {"play", "skip:Первая", "Вторая", "Третья\r\n",
                                                     "stop"}},
                                           SkipCase{"Cancelled",
                                                    GameWindows::IntroAnswer::Cancel,
                                                    LoadOutcome::Reoffer,
                                                    {"play", "skip:Первая", "stop"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SilentCase {
  const char* name;
  bool device;
  bool file;
  // Defaults to true, so the first three cases vary only the device and the file, and the last one
  // varies only the preference.
  bool musicOn = true;  // the player's preference
};

class SilentIntro : public LoadTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentIntro, ShowsTheBoxesWithoutMusic) {
  episode(0, ThreeParts);
  view.musicAvailable = GetParam().device;
  // The episode helper always writes the music file, so the cases without one take it away again.
  if (!GetParam().file) fs::remove(musicFile(0));
  g.preferences.MusicOn = GetParam().musicOn;
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  // The whole list is compared, so a StopMusic without a PlayMusic would fail as well.
  EXPECT_EQ(introCalls(view),
            (std::vector<std::string>{box(0, "Первая"), box(0, "Вторая"), box(0, "Третья\r\n")}));
}

INSTANTIATE_TEST_SUITE_P(Load, SilentIntro,
                         ::testing::Values(SilentCase{"NoDevice", false, true},
                                           SilentCase{"NoFile", true, false},
                                           SilentCase{"Neither", false, false},
                                           SilentCase{"MusicTurnedOff", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EmptyIntroCase {
  const char* name;
  // Gets the path of the intro with nothing there yet, and makes the file, folder or pipe the case
  // needs.
  std::function<bool(const fs::path&)> make;  // false: the case cannot be made here
};

class EmptyIntro : public LoadTest, public ::testing::WithParamInterface<EmptyIntroCase> {};

TEST_P(EmptyIntro, ShowsNoBoxAndPlaysNoMusicButStillChecksTheSituation) {
  episode(0, "");
  const fs::path intro = stage.vesk / "1.txt";
  // The name must be free, because neither a folder nor a pipe can be created over an existing
  // file.
  fs::remove(intro);
  if (!GetParam().make(intro)) GTEST_SKIP() << "cannot be made by this user";
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_TRUE(introCalls(view).empty());
  expectStart(0);

  // The same text before a situation that is no proper start.
  StartStopToggle(g);
  // One of the two fighters on the field is now hurt, so the start check has to refuse the
  // situation. An unreadable intro must not bypass that check.
  stage.writeSituation(0, {.onField = 2, .hurtRow = 2});
  // Without this the calls of the first load would be counted with those of the second.
  view.calls.clear();
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);
  EXPECT_TRUE(introCalls(view).empty());
}

// The pipe case guards against hanging: an ordinary open for reading waits until some process
// opens the other end for writing, and here none ever does. The load has to return all the same
// and treat the intro as empty.
INSTANTIATE_TEST_SUITE_P(
    Load, EmptyIntro,
    ::testing::Values(
        EmptyIntroCase{"EmptyFile",
                       [](const fs::path& p) {
                         writeFile(p, "");
                         return true;
                       }},
        EmptyIntroCase{"Missing", [](const fs::path&) { return true; }},
        EmptyIntroCase{"AFolder", [](const fs::path& p) { return fs::create_directory(p); }},
        EmptyIntroCase{"APipeWithoutWriter",
                       [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        EmptyIntroCase{"NoReadPermission",
                       [](const fs::path& p) {
                         // Root reads any file, so the case needs an ordinary user.
                         if (::geteuid() == 0) return false;
                         // Written first, because once the permissions are gone an ordinary user
                         // could not open the file for writing either.
                         writeFile(p, "intro");
                         fs::permissions(p, fs::perms::none);
                         return true;
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A fight of computer fighters alone ends before the load command returns: its start must stand
// before its result, with the same salt, so that the last twelve fights are those played.
TEST_F(LoadTest, AFightThatEndsAtOnceHasItsStartBeforeItsResult) {
  // With no player's fighter to wait for, the fight can run to its end inside mnLoad_Click.
  stage.writeSituation(0, {.onField = 2, .allComputer = true});
  stage.writeIntro(0, "");
  choose(0);
  view.turnsAllowed = 5000;
  constexpr int Fights = 12;
  for (int i = 0; i < Fights; ++i) {
    ASSERT_EQ(mnLoad_Click(g), LoadOutcome::Started);
    // Checked in each round, because a fight still running would upset the strict pairs of records
    // expected below.
    ASSERT_FALSE(g.FightActive) << "fight " << i << " did not end at once";
    ASSERT_NE(g.FightResult, 0);
  }
  std::istringstream lines(stat(0));
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) records.push_back(line);
  // Two records for each fight, a start and a result, make 24 for the 12 fights.
  ASSERT_EQ(records.size(), 2u * Fights);
  // Drops the letter at the front and divides the number by StatModulus. The quotient is the salt;
  // the remainder plays no part in this comparison.
  const auto salt = [](const std::string& r) { return std::stol(r.substr(1)) / StatModulus; };
  // Steps by two, so i is at a start record and i + 1 at the result of the same fight.
  for (std::size_t i = 0; i < records.size(); i += 2) {
    EXPECT_EQ(records[i][0], 'S') << i;
    // The letter of the result must be one of V, N and D; any other gives npos.
    EXPECT_NE(std::string("VND").find(records[i + 1][0]), std::string::npos) << records[i + 1];
    EXPECT_EQ(salt(records[i]), salt(records[i + 1])) << i;
  }
  // The chooser's summary counts each result for its own fight.
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  // The counts come back through the reference arguments. The split into wins, draws and defeats
  // is left open, since only their sum is fixed: a result lost or counted twice would move it away
  // from 12.
  SummariseStatistics(g, stage.vesk / "1.stat", starts, wins, draws, defeats, summary);
  EXPECT_EQ(starts, Fights);
  EXPECT_EQ(wins + draws + defeats, Fights);
}

// An intro too large to be one is not shown, and the player is told why; the fight starts as
// with an empty intro. A situation that is no file at all is told with its reason.
TEST_F(LoadTest, AnIntroTooLargeIsToldAndTheFightStartsWithoutIt) {
  episode(0, "");
  // Replaces the empty intro with one a single byte over the limit, the smallest size that must be
  // refused.
  writeFile(stage.vesk / "1.txt", std::string(IntroFileLimit + 1, 'a'));
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_TRUE(introCalls(view).empty());
  // Exactly one message is expected. It names the file by its path from the game folder, not by
  // the full path.
  EXPECT_EQ(view.callsStartingWith("ShowMessage"),
            std::vector<std::string>{"ShowMessage [" + title(0) +
                                     "] exclamation Вступление эпизода не показано: Vesk/1.txt — "
                                     "файл слишком большой (больше 64 КБ)."});
  expectStart(0);
}

TEST_F(LoadTest, ASituationThatIsNoFileIsToldWithItsReason) {
  stage.writeIntro(0, "intro");
  // No situation was written for this episode, so the name is free for the pipe. Like the intro
  // pipe it has no writer, and the load must refuse it without waiting.
  ASSERT_EQ(::mkfifo((stage.vesk / "1.bxs").c_str(), 0644), 0);
  choose(0);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::ReadFailed);
  EXPECT_EQ(view.calls.back(),
            "ShowMessage [Таливерия] error Не удалось загрузить ситуацию\n\nVesk/1.bxs — это не "
            "обычный файл, а канал или устройство.");
  expectNoStart(0);
}

struct LinesCase {
  const char* name;
  // The raw content of the file. The text field is what the reader must return, in UTF-8.
  std::string bytes;
  std::string text;
};

class IntroLines : public ::testing::TestWithParam<LinesCase> {};

// Whatever ends a line in the file, the text has CR LF there, and an unfinished last line gets one
// too. An empty file stays empty, since it has no line to finish.
TEST_P(IntroLines, EveryLineEndsWithCrLf) {
  test::TestFolder folder;
  writeFile(folder / "intro.txt", GetParam().bytes);
  EXPECT_EQ(ReadIntroText(folder / "intro.txt"), GetParam().text);
}

// In EmptyLines the bytes hold the line a, two empty lines and an open b, which makes four CR LF
// pairs. The CR LF in the file has to count as one line end; taken as two it would double the
// empty lines.
INSTANTIATE_TEST_SUITE_P(
    Load, IntroLines,
    ::testing::Values(LinesCase{"Empty", "", ""}, LinesCase{"NoLineEnd", "a", "a\r\n"},
                      LinesCase{"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
                      LinesCase{"LastLineOpen", "a\r\nb", "a\r\nb\r\n"},
                      LinesCase{"LineFeeds", "a\nb\n", "a\r\nb\r\n"},
                      LinesCase{"CarriageReturns", "a\rb", "a\r\nb\r\n"},
                      LinesCase{"EmptyLines", "a\r\n\r\n\nb", "a\r\n\r\n\r\nb\r\n"},
                      LinesCase{"OnlyALineEnd", "\r\n", "\r\n"},
                      LinesCase{"Windows1251", Utf8ToCp1251("Таливерия&ночь"),
                                "Таливерия&ночь\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The checks of an episode start.

struct StartCase {
  const char* name;
  Long episode;
  // Rows on the field come first and are numbered from 1, so hurtRow can point at a fighter on the
  // field or at one behind it in the list.
  EpisodeSituation situation;
  LoadOutcome outcome;
};

class EpisodeStart : public LoadTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EpisodeStart, OnlyAnUntouchedStartWithItsFightersIsStarted) {
  const StartCase& c = GetParam();
  stage.writeSituation(c.episode, c.situation);
  stage.writeIntro(c.episode, "");
  choose(c.episode);
  EXPECT_EQ(mnLoad_Click(g), c.outcome);
  // Fighters on and off the field are both read, and they stay loaded even when the start is
  // refused.
  EXPECT_EQ(g.FighterCount, c.situation.onField + c.situation.offField);
  if (c.outcome == LoadOutcome::Started) {
    expectStart(c.episode);
  } else {
    expectNoStart(c.episode);
  }
}

// ParkMeeting needs three fighters on the field. Two on it and one off it also make three rows but
// are refused, while three on and two off are accepted. With three on the field, hurtRow 4 is the
// one off it and does not matter, but hurtRow 2 does.
INSTANTIATE_TEST_SUITE_P(
    Load, EpisodeStart,
    ::testing::Values(
        StartCase{"Fresh", Episode::ParkMeeting, {.onField = 3}, LoadOutcome::Started},
        StartCase{"FreshWithRowsOffTheField",
                  Episode::ParkMeeting,
                  {.onField = 3, .offField = 2},
                  LoadOutcome::Started},
        StartCase{"AHurtFighterOffTheFieldDoesNotCount",
                  Episode::ParkMeeting,
                  {.onField = 3, .offField = 1, .hurtRow = 4},
                  LoadOutcome::Started},
        StartCase{"AHurtFighterOnTheField",
                  Episode::ParkMeeting,
                  {.onField = 3, .hurtRow = 2},
                  LoadOutcome::Reoffer},
        StartCase{"OneFighterTooFew",
                  Episode::ParkMeeting,
                  {.onField = 2, .offField = 1},
                  LoadOutcome::Reoffer},
        StartCase{"OneFighterTooMany", Episode::ParkMeeting, {.onField = 4}, LoadOutcome::Reoffer},
        StartCase{"NoFighters", Episode::FirstContact, {.onField = 0}, LoadOutcome::Reoffer},
        StartCase{"ASnapshotOfARunningFight",
                  Episode::ParkMeeting,
                  {.onField = 3, .fightActive = true},
                  LoadOutcome::Reoffer}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// After the last episode.

struct FinalCase {
  const char* name;
  bool news;
  bool video;
  bool opens;                         // the system opens links
  // Short words for the expected calls, in the order in which they must happen.
  std::vector<std::string> expected;  // "news", "video", "mail", "url", "newsText", "address"
};

class FinalEpisode : public LoadTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalEpisode, OkOnlyBoxesThenTheTwoQuestionsThenTheChooserAgain) {
  const FinalCase& c = GetParam();
  // The last episode has no fighters at all, so there is nothing to fight after its intro.
  stage.writeSituation(6, {.onField = 0});
  stage.writeIntro(6, Utf8ToCp1251("Конец&Продолжение следует"));
  choose(6);
  // The answers are used in order: the first goes to the news question, the second to the video
  // question.
  view.yesNoAnswers = {c.news, c.video};
  view.urlOpens = c.opens;
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);

  const Settings& s = g.settings;
  const std::string question = "AskYesNo [7. Продолжение следует] question ";
  std::vector<std::string> expected = {box(6, "Конец", true),
                                       box(6, "Продолжение следует\r\n", true)};
  // Expands each word into the full recorded call. A word with no branch here would add nothing,
  // so a new one needs its own line.
  for (const std::string& step : c.expected) {
    if (step == "news") expected.push_back(question + NewsQuestion);
    if (step == "video") {
      expected.push_back(question + "Показать видеоролик \"" + s.VideoTitle +
                         "\", вдохновивший на создание игры?");
    }
    if (step == "mail") expected.push_back("OpenUrl mailto:" + s.ContactAddress);
    if (step == "url") expected.push_back("OpenUrl " + s.VideoAddress);
    if (step == "newsText") {
      expected.push_back("ShowMessage [] information Отправьте письмо по адресу " +
                         s.ContactAddress + ", чтобы подписаться на новости по игре.");
    }
    if (step == "address") expected.push_back("ShowMessage [] information " + s.VideoAddress);
  }
  std::vector<std::string> dialogs;
  for (const auto& call : view.calls) {
    // Drawing calls are left out, but PlayMusic is kept although no case expects it: music started
    // here would show up as an extra entry and fail the comparison.
    for (const char* prefix : {"AskOk", "AskYesNo", "OpenUrl", "ShowMessage", "PlayMusic"}) {
      if (call.rfind(prefix, 0) == 0) dialogs.push_back(call);
    }
  }
  EXPECT_EQ(dialogs, expected);
  expectNoStart(6);
}

// The video question follows even after a No to the news. Without a handler each Yes first tries
// its link and then shows the text or the address in a message; with one, the link alone is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Load, FinalEpisode,
    ::testing::Values(
        FinalCase{"NoAndNo", false, false, false, {"news", "video"}},
        FinalCase{"YesAndYesWithoutAHandler",
                  true,
                  true,
                  false,
                  {"news", "mail", "newsText", "video", "url", "address"}},
        FinalCase{"YesAndYesWithAHandler", true, true, true, {"news", "mail", "video", "url"}},
        FinalCase{"OnlyTheVideo", false, true, false, {"news", "video", "url", "address"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Arrangements and the start.

TEST_F(LoadTest, TrialByCombatIsArrangedBeforeItsFightStarts) {
  // Episode 2 starts with four fighters on the field.
  stage.writeSituation(2, {.onField = 4});
  stage.writeIntro(2, "");
  choose(2);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_TRUE(g.F(3).StoneUsed());
  EXPECT_EQ(g.SpareStones, 2);
  EXPECT_EQ((std::pair{g.F(1).X, g.F(1).Y}), (std::pair{-13, 3}));  // team Б, one cell up-left
  // Fighter 2 serves as the control: only the other team may be moved by the arrangement.
  EXPECT_EQ((std::pair{g.F(2).X, g.F(2).Y}), (std::pair{-10, 2}));  // team А stays

  // Between the read (which ends by restacking) and the start: the two team Б fighters redrawn.
  const auto read = std::find(view.calls.begin(), view.calls.end(), "ZOrders");
  const auto start = std::find(view.calls.begin(), view.calls.end(), "SetFightControls 1");
  // Both calls must have been found before a range can be built between them.
  ASSERT_NE(read, view.calls.end());
  ASSERT_NE(start, view.calls.end());
  // The list must match exactly, so a redraw of a fighter who was not moved fails too.
  EXPECT_EQ(std::vector<std::string>(read + 1, start),
            (std::vector<std::string>{"UpdateCritter 1", "UpdateCritter 3"}));
  expectStart(2);
}

TEST_F(LoadTest, TheCrowdBrawlAndRomeosMysteryAreArrangedToo) {
  // Nine on the field and three off it give twelve rows, so the hidden fighter 12 is the last of
  // those off the field.
  stage.writeSituation(4, {.onField = 9, .offField = 3});
  stage.writeIntro(4, "");
  choose(4);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_EQ(g.HiddenFighter, 12);
  EXPECT_EQ(g.F(1).AgeYears, 29);
  EXPECT_EQ(g.F(3).AgeYears, 27);
  StartStopToggle(g);  // the player stops it: the hidden fighter was never found
  EXPECT_EQ(g.FightResult, FightResult::Neutral);

  // A second load in the same game, so the hidden fighter and the neutral result left by the first
  // must both be cleared.
  stage.writeSituation(5, {.onField = 5, .offField = 2});
  stage.writeIntro(5, "");
  choose(5);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  // Five on the field and two off it make seven rows; the used stone belongs to the last of them,
  // who is off the field.
  EXPECT_TRUE(g.F(7).StoneUsed());
  EXPECT_EQ(g.HiddenFighter, 0);
  EXPECT_EQ(g.FightResult, FightResult::None);
}

// ---------------------------------------------------------------------------------------------
// Coming back to the chooser does not nest.

TEST_F(LoadTest, AHundredReoffersInARowLeaveNothingGrowing) {
  episode(0, ThreeParts);
  // Overwrites the proper start from the line above with one that has a hurt fighter, so each load
  // shows the intro and then returns to the chooser. The intro and music files stay.
  stage.writeSituation(0, {.onField = 2, .hurtRow = 1});
  int choosers = 0;
  // Replaces the chooser installed by the episode helper with one that picks the same episode and
  // also counts how often it is opened.
  view.onRunChooser = [&](const ChooserRequest&) {
    ++choosers;
    g.Episode = Episode::FirstContact;
    return ChooserResult{true, "1"};
  };
  // The first load has no earlier fighters to take off the screen.
  ASSERT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);
  view.calls.clear();
  // Reset together with the calls, so that the load on the next line is the first of the hundred.
  choosers = 0;
  ASSERT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);
  const std::size_t callsOfOneLoad = view.calls.size();
  // Starts at 1 because the measured load above already counts, leaving 99 more. The assertion
  // stops the loop at the first load that ends differently.
  for (int i = 1; i < 100; ++i) ASSERT_EQ(mnLoad_Click(g), LoadOutcome::Reoffer);
  EXPECT_EQ(choosers, 100);
  // If some call were repeated once more with each load, the total would exceed a hundred times
  // that of the single load.
  EXPECT_EQ(view.calls.size(), 100 * callsOfOneLoad);
  EXPECT_EQ(view.callsStartingWith("RunChooser").size(), 100u);
  EXPECT_EQ(view.callsStartingWith("PlayMusic").size(), 100u);
  EXPECT_EQ(view.callsStartingWith("StopMusic").size(), 100u);
  EXPECT_EQ(g.FighterCount, 2);
  // A refused start writes nothing to the protocol, however often it is repeated.
  EXPECT_TRUE(stage.protocol.lines.empty());
  EXPECT_FALSE(g.Busy);
  EXPECT_FALSE(g.Screen.ChooserOpen);
  expectNoStart(0);
}

}  // namespace
}  // namespace tv
