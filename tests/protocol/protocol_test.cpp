// Display names, the stamps and lines of the fight log, and what AddProtocolLine (and the
// player's hints beside it) write where.
#include "protocol/Protocol.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Cp1251.h"
#include "core/Game.h"
#include "support/FixedClock.h"
#include "support/Recording.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

struct NameCase {
  std::string stored;
  std::string shown;
};

TEST(DisplayName, DropsTheKnifeSuffixesOnceEach) {
  const NameCase cases[] = {
      {"Хулиган (нож)", "Хулиган"},
      {"Хулиган с ножом", "Хулиган"},
      {"Я (нож)", "Я"},
      {"  Хулиган (нож)  ", "Хулиган"},
      {"А (нож) с ножом", "А (нож)"},
      {"Хулиган с ножом (нож)", "Хулиган"},
      {"Хулиган (нож) (нож)", "Хулиган (нож)"},
      {"Нож", "Нож"},
      {" (нож)", "(нож)"},  // trimmed to 5 characters, too short to lose the suffix
      {"А с ножом", "А"},
      {"Ёлкин", "Ёлкин"},
      {"", ""},
      {"Александр Сергеевич Пушкинский (нож)", "Александр Сергеевич Пушкинский ("},
  };
  auto g = std::make_unique<Game>();
  for (const auto& c : cases) {
    g->F(3).setNameUtf8(c.stored);
    const auto before = g->F(3).Name;
    EXPECT_EQ(DisplayName(*g, 3), c.shown) << c.stored;
    EXPECT_EQ(g->F(3).Name, before);
  }
}

// A name read from a situation may hold NUL, line breaks and escapes: they show as spaces, a
// name padded with NULs is trimmed as one padded with spaces, and the knife suffixes still go.
TEST(DisplayName, ControlCharactersShowAsSpaces) {
  struct RawCase {
    std::string bytes;  // Windows-1251, up to 32 bytes
    std::string shown;
  };
  const RawCase cases[] = {
      {Utf8ToCp1251("Вася") + std::string(28, '\0'), "Вася"},
      {Utf8ToCp1251("Ва") + std::string("\r\n", 2) + Utf8ToCp1251("ся"), "Ва  ся"},
      {std::string("\x1b[31m", 5) + Utf8ToCp1251("Злой"), "[31mЗлой"},
      {Utf8ToCp1251("Хулиган (нож)") + std::string("\0\x7f\t", 3), "Хулиган"},
  };
  auto g = std::make_unique<Game>();
  for (const auto& c : cases) {
    Fighter& f = g->F(3);
    f.Name.fill(' ');
    std::copy(c.bytes.begin(), c.bytes.end(), f.Name.begin());
    EXPECT_EQ(DisplayName(*g, 3), c.shown) << c.shown;
  }
}

TEST(LogStamps, DateAndTimeBecomeFileNameSafe) {
  EXPECT_EQ(DateStamp("17.12.2026"), "17.12.2026");
  EXPECT_EQ(DateStamp("12/17/2026"), "12-17-2026");
  EXPECT_EQ(DateStamp("2026:12:17"), "2026-12-17");
  EXPECT_EQ(DateStamp("12\\17\\2026"), "12-17-2026");
  EXPECT_EQ(DateStamp(std::string("12\0"
                                  "17",
                                  5)),
            "12-17");
  EXPECT_EQ(TimeStamp("9:57:43"), "95743");
  EXPECT_EQ(TimeStamp("21:05:00"), "210500");
  EXPECT_EQ(TimeStamp("9/57"), "9-57");
}

TEST(LogStamps, LogNameAndLineFollowTheClock) {
  test::FixedClock dotted;
  EXPECT_EQ(BuildLogName("1", dotted), "1_Fight_17.12.2026_95743");
  EXPECT_EQ(FormatLogLine(dotted, "Бой начат"), "17.12.2026_95743\tБой начат");

  test::FixedClock slashed("12/17/2026", "9:57:43");
  EXPECT_EQ(BuildLogName("Арена", slashed), "Арена_Fight_12-17-2026_95743");
  EXPECT_EQ(FormatLogLine(slashed, "x"), "12-17-2026_95743\tx");
  EXPECT_EQ(BuildLogName("", slashed), "_Fight_12-17-2026_95743");
  // A situation name cannot move the log out of its folder.
  EXPECT_EQ(BuildLogName("../up", slashed), "..-up_Fight_12-17-2026_95743");
}

class ProtocolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    g = std::make_unique<Game>();
    g->Files.ProgramFolder = folder;
    g->Files.CurrentFolder = folder;
    g->setClock(&clock);
    g->setProtocol(&list);
    g->FightName = "2";
  }
  void TearDown() override { CloseFightLog(g->Log); }
  std::filesystem::path logPath() const {
    return folder / "FightLogs" / (g->Log.FightLogName + ".txt");
  }
  std::string logBytes() const { return test::readFile(logPath()); }

  test::TestFolder programFolder;
  std::filesystem::path folder = programFolder.path();
  test::FixedClock clock{"12/17/2026", "9:57:43"};
  test::RecordingProtocol list;
  std::unique_ptr<Game> g;
};

TEST_F(ProtocolFiles, OpeningCreatesTheFolderAndNamesTheLog) {
  ASSERT_FALSE(std::filesystem::exists(folder / "FightLogs"));
  OpenFightLog(*g);
  EXPECT_EQ(g->Log.FightLogName, "2_Fight_12-17-2026_95743");
  EXPECT_TRUE(g->Log.FightLog.is_open());
  EXPECT_TRUE(std::filesystem::is_regular_file(logPath()));
}

TEST_F(ProtocolFiles, LinesGoToTheListAndAsWindows1251WithCrLfToTheLog) {
  g->LiveOutput = true;
  OpenFightLog(*g);
  AddProtocolLine(*g, "Бой начат");
  clock.time = "10:00:01";
  AddProtocolLine(*g, "Ёжик видит Ёлку");

  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[0], "Бой начат");
  EXPECT_EQ(list.lines[1], "Ёжик видит Ёлку");
  const std::string expected =
      "12-17-2026_95743\t\xC1\xEE\xE9 \xED\xE0\xF7\xE0\xF2\r\n"
      "12-17-2026_100001\t\xA8\xE6\xE8\xEA \xE2\xE8\xE4\xE8\xF2 "
      "\xA8\xEB\xEA\xF3\r\n";
  EXPECT_EQ(logBytes(), expected);
}

TEST_F(ProtocolFiles, SilentOutputWritesNothingAnywhere) {
  OpenFightLog(*g);
  g->LiveOutput = false;
  AddProtocolLine(*g, "Бой начат");
  EXPECT_TRUE(list.lines.empty());
  EXPECT_EQ(logBytes(), "");
}

TEST_F(ProtocolFiles, HintsReachTheListButNeverTheLog) {
  g->LiveOutput = true;
  OpenFightLog(*g);
  AddProtocolLine(*g, "Бой начат");
  AddProtocolHint(*g, "нужно 6 ОД, осталось 4 ОД");
  EXPECT_EQ(list.lines, std::vector<std::string>{"Бой начат"});
  EXPECT_EQ(list.hints, std::vector<std::string>{"нужно 6 ОД, осталось 4 ОД"});
  EXPECT_EQ(logBytes(), "12-17-2026_95743\t\xC1\xEE\xE9 \xED\xE0\xF7\xE0\xF2\r\n");
  // Like the lines, hints are not shown while the output is off.
  g->LiveOutput = false;
  AddProtocolHint(*g, "не видно");
  EXPECT_EQ(list.hints.size(), 1u);
}

TEST_F(ProtocolFiles, WithoutAnOpenLogLinesLandInTheListOnly) {
  g->LiveOutput = true;
  OpenFightLog(*g);
  AddProtocolLine(*g, "Бой начат");
  CloseFightLog(g->Log);
  AddProtocolLine(*g, "Бой закончен");
  EXPECT_FALSE(g->Log.FightLog.is_open());
  ASSERT_EQ(list.lines.size(), 2u);
  EXPECT_EQ(list.lines[1], "Бой закончен");
  EXPECT_EQ(Cp1251ToUtf8(logBytes()), "12-17-2026_95743\tБой начат\r\n");
}

TEST_F(ProtocolFiles, TwoFightsInTheSameSecondShareOneLog) {
  g->LiveOutput = true;
  OpenFightLog(*g);
  AddProtocolLine(*g, "первый");
  CloseFightLog(g->Log);
  OpenFightLog(*g);
  AddProtocolLine(*g, "второй");
  CloseFightLog(g->Log);
  EXPECT_EQ(Cp1251ToUtf8(logBytes()), "12-17-2026_95743\tпервый\r\n12-17-2026_95743\tвторой\r\n");
}

TEST_F(ProtocolFiles, AnUnwritableLogFolderLeavesTheListWorking) {
  // A file where the log folder should be: the log cannot open, the list still fills.
  std::ofstream(folder / "FightLogs") << "in the way";
  g->LiveOutput = true;
  OpenFightLog(*g);
  EXPECT_FALSE(g->Log.FightLog.is_open());
  AddProtocolLine(*g, "Бой начат");
  EXPECT_EQ(list.lines.size(), 1u);
}

TEST_F(ProtocolFiles, ALogThatCannotBeOpenedIsToldOnceARun) {
  std::ofstream(folder / "FightLogs") << "in the way";
  test::RecordingView view;
  g->setView(&view);
  for (int fight = 0; fight < 3; ++fight) {
    OpenFightLog(*g);
    CloseFightLog(g->Log);
  }
  EXPECT_EQ(view.callsStartingWith("ShowMessage"),
            std::vector<std::string>{
                "ShowMessage [] exclamation Не удалось открыть журнал боя в папке FightLogs: "
                "нет папки для этого файла. Бой продолжается, но его ход не записывается в "
                "журнал."});
  EXPECT_EQ(test::readFile(folder / "FightLogs"), "in the way");
}

// Whatever a line holds, the list gets one line and the log one line of text.
TEST_F(ProtocolFiles, ControlCharactersReachNeitherTheListNorTheLog) {
  g->LiveOutput = true;
  OpenFightLog(*g);
  constexpr char Raw[] = "Это Ва\0ся\r\nБой закончен\x1b[2J";
  AddProtocolLine(*g, std::string(Raw, sizeof Raw - 1));
  ASSERT_EQ(list.lines.size(), 1u);
  EXPECT_EQ(list.lines[0], "Это Ва ся  Бой закончен [2J");
  EXPECT_EQ(Cp1251ToUtf8(logBytes()), "12-17-2026_95743\tЭто Ва ся  Бой закончен [2J\r\n");
}

// A disk that fills up while the fight runs: the log's lines are lost, the list goes on, and the
// player is told once, for this fight and the next.
TEST_F(ProtocolFiles, ALogThatCannotBeWrittenIsToldOnceARun) {
  std::filesystem::create_directories(folder / "FightLogs");
  std::filesystem::create_symlink("/dev/full", folder / "FightLogs/2_Fight_12-17-2026_95743.txt");
  test::RecordingView view;
  g->setView(&view);
  g->LiveOutput = true;
  for (int fight = 0; fight < 2; ++fight) {
    OpenFightLog(*g);
    ASSERT_TRUE(g->Log.FightLog.is_open());
    AddProtocolLine(*g, "Бой начат");
    AddProtocolLine(*g, "Ёжик видит Ёлку");
    CloseFightLog(g->Log);
  }
  EXPECT_EQ(list.lines.size(), 4u);
  EXPECT_EQ(view.callsStartingWith("ShowMessage"),
            std::vector<std::string>{
                "ShowMessage [] exclamation Не удаётся записать журнал боя "
                "FightLogs/2_Fight_12-17-2026_95743.txt: на диске нет места. Бой продолжается, "
                "но его ход не записывается в журнал."});
}

// Nothing in the log's place may hold the fight: a pipe nobody reads would block the opening for
// good, a folder takes no lines; each is told once and the fight goes on.
TEST_F(ProtocolFiles, APipeOrAFolderInTheLogsPlaceIsToldAndNeverWaitedOn) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    const std::filesystem::path place = folder / "FightLogs/2_Fight_12-17-2026_95743.txt";
    std::filesystem::remove_all(folder / "FightLogs");
    std::filesystem::create_directories(folder / "FightLogs");
    if (pipe) {
      ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directory(place);
    }
    test::RecordingView view;
    g->setView(&view);
    g->Log.fightLogFailureTold = false;
    g->LiveOutput = true;
    OpenFightLog(*g);
    EXPECT_FALSE(g->Log.FightLog.is_open());
    AddProtocolLine(*g, "Бой начат");
    CloseFightLog(g->Log);
    EXPECT_EQ(view.callsStartingWith("ShowMessage"),
              std::vector<std::string>{
                  "ShowMessage [] exclamation Не удалось открыть журнал боя в папке FightLogs: "
                  "2_Fight_12-17-2026_95743.txt — не обычный файл. Бой продолжается, но его ход "
                  "не записывается в журнал."});
    g->setView(nullptr);
  }
}

}  // namespace
}  // namespace tv
