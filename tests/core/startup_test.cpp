// Command-line options, the game-folder check, the default personage and the state a fresh game
// starts in.
#include "core/StartUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Game.h"
#include "core/GameFolders.h"
#include "situations/GameStart.h"
#include "support/ScriptedRandom.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

// The expected options are filled by position, so the braces in each row must keep the order named
// below. The line itself is also printed when a row fails.
struct CommandLineCase {
  std::string line;
  // FullScreen, DisplayFrequency, NoHighlight, SoundOn, DisplayGiven, SoundGiven
  StartupOptions expected;
};

TEST(CommandLine, OptionsAreReadLeftToRight) {
  const CommandLineCase cases[] = {
      {"", {false, 85, true, true, false, false}},
      {"-f", {true, 85, true, true, true, false}},
      {"-f60", {true, 60, true, true, true, false}},
      {"-f0", {true, 85, true, true, true, false}},
      {"-fx", {true, 85, true, true, true, false}},
      {"-f72.5", {true, 72, true, true, true, false}},
      {"-f73.5", {true, 74, true, true, true, false}},
      {"-f-60", {true, 85, true, true, true, false}},
      {"-f0.6", {true, 1, true, true, true, false}},
      {"-f75Hz", {true, 75, true, true, true, false}},
      {"-f 75", {true, 85, true, true, true, false}},   // the rate must be in the same piece
      {"-f1e20", {true, 85, true, true, true, false}},  // no refresh rate; must not overflow
      {"-f -w", {false, 85, true, true, true, false}},
      {"-w -f", {true, 85, true, true, true, false}},
      {"-w  -f", {true, 85, true, true, true, false}},  // two spaces leave an empty piece
      {"-F", {false, 85, true, true, false, false}},
      {"-W -f", {true, 85, true, true, true, false}},
      {"-r -s", {false, 85, false, false, false, true}},
      {"-rs", {false, 85, false, true, false, false}},
      {"-r -h", {false, 85, true, true, false, false}},
      {"-h -r", {false, 85, false, true, false, false}},
      {"- f -", {false, 85, true, true, false, false}},
      {"-f60 -f", {true, 60, true, true, true, false}},  // a bare -f keeps an earlier rate
      {"-f60 -f70", {true, 70, true, true, true, false}},
      {"--f", {false, 85, true, true, false, false}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseCommandLine(c.line), c.expected) << '"' << c.line << '"';
}

// The player's preferences decide full screen and sound unless the command line said otherwise.
TEST(CommandLine, WinsOverThePreferencesForItsRunOnlyWhereItSaidSomething) {
  // First the two preferences, then the two values expected for the run.
  struct Case {
    const char* line;
    bool preferFullScreen, preferSound;
    bool fullScreen, sound;
  };
  // In the "-w" row the parsed full screen value equals its default, false, yet it must beat a
  // preference of true. So the value alone cannot decide, and DisplayGiven and SoundGiven have to.
  // "-r" touches neither setting, so there both preferences hold, even against the parsed sound
  // default of true.
  for (const Case& c :
       {Case{"", true, false, true, false}, Case{"", false, true, false, true},
        Case{"-w", true, true, false, true}, Case{"-f", false, true, true, true},
        Case{"-s", true, true, true, false}, Case{"-r", false, false, false, false}}) {
    Preferences p;
    p.FullScreen = c.preferFullScreen;
    p.SoundOn = c.preferSound;
    const StartupOptions run = WithPreferences(ParseCommandLine(c.line), p);
    EXPECT_EQ(run.FullScreen, c.fullScreen) << '"' << c.line << '"';
    EXPECT_EQ(run.SoundOn, c.sound) << '"' << c.line << '"';
  }
}

TEST(GameFolder, MissingMasterDatNamesTheProgram) {
  test::TestFolder folder;
  const auto problem = GameFolderProblem(folder.path(), "taliveria");
  // An assertion that ends the test here, because the next step dereferences the optional.
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem,
            "Пожалуйста, переместите файл taliveria в папку с игрой и запустите его оттуда.");
}

TEST(GameFolder, MasterDatMustBeAFolder) {
  test::TestFolder folder;
  // The stream is a temporary, closed at the end of this statement, so the plain file is on disk
  // before the check runs.
  std::ofstream(folder.path() / "Master.dat") << "not a folder";
  EXPECT_TRUE(GameFolderProblem(folder.path(), "taliveria").has_value());
}

TEST(GameFolder, PresentMasterDatIsNoProblem) {
  test::TestFolder folder;
  std::filesystem::create_directory(folder.path() / "Master.dat");
  EXPECT_FALSE(GameFolderProblem(folder.path(), "taliveria").has_value());
}

// A game folder, or a program, whose name holds bytes that are no UTF-8: the folder is found by
// its bytes, and the message names the program with those bytes shown as U+FFFD.
TEST(GameFolder, NamesThatAreNoUtf8AreTheFileSystemsBytes) {
  test::TestFolder folder;
  // The hex escape stops at the m, which is no hex digit, so this is the single byte E9. In UTF-8
  // it would need continuation bytes after it, and m is not one.
  const std::filesystem::path odd = folder.path() / "g\xe9me";
  std::filesystem::create_directories(odd / "Master.dat");
  EXPECT_FALSE(GameFolderProblem(odd, "taliveria").has_value());
  // The outer folder holds only the oddly named one and no Master.dat of its own, so the message
  // is produced.
  const auto problem = GameFolderProblem(folder.path(), "tali\xffveria");
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem,
            "Пожалуйста, переместите файл tali\uFFFDveria в папку с игрой и запустите "
            "его оттуда.");
  // With no program path passed in, the name still has to be that of the running test binary.
  // Building the tests under another name breaks this line.
  EXPECT_EQ(ProgramFile(nullptr).filename(), "core_tests");
}

TEST(DefaultPersonage, WritesThePersonageFieldsAndNothingElse) {
  auto g = std::make_unique<Game>();
  Fighter& f = g->F(5);
  // Values unlike those of a fresh fighter, so that a call clearing the whole record would be
  // noticed.
  f.X = 7;
  f.Y = -3;
  f.Hits = 4.5;
  f.Height = 170;
  f.AgeYears = 44;
  f.TeamA = True;
  f.Enraged = 255;
  // Copied after the changes above and before the call. The assignments further down then list
  // what the call may alter, and the comparison covers the rest.
  Fighter expected = f;

  DefaultPersonage(*g, 5);

  expected.setNameUtf8("Персонаж");
  expected.Sex = 0;
  expected.Age = 1;
  expected.Dress = 2;
  expected.BaseHits = 22;
  expected.BaseVelocity = 7;
  expected.BaseIntuition = 1;
  expected.BaseAttack = 6;
  expected.BaseAttackLeg = 11;
  expected.BaseShield = 5;
  expected.BaseKick = 50;
  expected.BaseDefence = 30;
  expected.BaseCritical = 60;
  expected.BaseNeatness = 65;
  expected.DangerDamage = 70;
  expected.BaseMotionAccel = 1;
  EXPECT_EQ(f, expected);
  // The name is read back padded with spaces to its fixed width.
  EXPECT_EQ(f.nameUtf8(), "Персонаж                        ");
  // The neighbours on both sides stay untouched, which would catch an index off by one.
  EXPECT_EQ(g->F(4), Fighter{});
  EXPECT_EQ(g->F(6), Fighter{});
}

TEST(InitialiseGame, BringsAGameIntoItsStartState) {
  auto g = std::make_unique<Game>();
  auto random = std::make_unique<test::ScriptedRandom>();
  // Taken before the move, since the unique pointer is empty afterwards. The game then owns the
  // generator, so this pointer is good only while the game lives and keeps it.
  test::ScriptedRandom* scripted = random.get();
  g->setRandom(std::move(random));
  // Disturb what the start-up is supposed to set.
  g->F(0).ActionPoints = 9;
  g->Rules[Rule::CriticalOrgans] = false;
  g->Rules[15] = false;
  g->Surface = Surface::Desert;
  g->FightName = "old";
  g->FightActive = true;
  // Busy is expected to be true at the start, so here false is the disturbed value.
  g->Busy = false;
  g->Screen.MoveMode = true;
  g->CurrentFighter = 4;
  g->LiveOutput = true;

  // These four values are the opposite of, or differ from, what an empty command line gives
  // (false, 85, true, true), so options that were not copied would show.
  InitialiseGame(*g, StartupOptions{true, 60, false, false});

  EXPECT_TRUE(g->Options.FullScreen);
  EXPECT_EQ(g->Options.DisplayFrequency, 60);
  EXPECT_FALSE(g->Options.NoHighlight);
  EXPECT_FALSE(g->Options.SoundOn);

  const Fighter& t = g->F(0);
  // The name comes back padded, and substr counts bytes: eight Cyrillic letters of two bytes each
  // make 16.
  EXPECT_EQ(t.nameUtf8().substr(0, 16), "Персонаж");
  EXPECT_EQ(t.BaseHits, 22);
  EXPECT_EQ(t.TeamA, True);
  // It was 9 before the call, so the slot is reset as well as given the default personage.
  EXPECT_EQ(t.ActionPoints, 0);

  EXPECT_EQ(g->Tables.BalanceTable[9 * 4 + 0 + 2], 4);  // the balance table is filled
  EXPECT_EQ(g->Tables.SurfaceNames[3][1], "на полу");
  EXPECT_EQ(g->FightName, "");
  EXPECT_EQ(g->Surface, Surface::Gym);
  // Two rules were switched off above, and both must be on again with the others.
  for (const bool rule : g->Rules) EXPECT_TRUE(rule);
  EXPECT_FALSE(g->FightActive);
  EXPECT_TRUE(g->Busy);
  EXPECT_FALSE(g->Screen.MoveMode);
  EXPECT_EQ(g->CurrentFighter, 0);
  EXPECT_EQ(g->FighterCount, 0);
  EXPECT_FALSE(g->LiveOutput);
  // Start-up reseeds the generator exactly once and draws no number from it.
  EXPECT_EQ(scripted->reseeds(), 1u);
  EXPECT_EQ(scripted->drawn(), 0u);
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// The rate is parsed and rounded once, 72.5 to 72, and both requests carry it. The restoring
// request takes its size from the screen fields, which are set after the start-up here, but its
// rate is still the 72 of the options.
TEST(DisplayModeRequest, AsksFor640x480AtTheFrequencyAndRestoresTheMeasuredDesktop) {
  Game g;
  InitialiseGame(g, ParseCommandLine("-f72.5"));
  EXPECT_EQ(g.Options.DisplayMode, (DisplayModeRequest{640, 480, 72}));
  g.Options.ScreenWidthPx = 1920;
  g.Options.ScreenHeightPx = 1080;
  EXPECT_EQ(RestoringDisplayMode(g.Options), (DisplayModeRequest{1920, 1080, 72}));
}

}  // namespace
}  // namespace tv
