// Statistics records: the check numbers, the walk over the last twelve fights, its summary and
// verdict, tampered and foreign records, damaged files and files longer than the line ring.
#include "situations/Statistics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/EpisodeTables.h"
#include "support/FileSizeLimit.h"
#include "support/HostileFiles.h"
#include "support/ScriptedRandom.h"
#include "support/StatRecords.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::TestFolder;
using test::writeFile;

std::string record(char letter, Long episode, Long salt = 3) {
  return test::StatRecord(letter, episode, salt);
}

// Fights of an episode, oldest first: each letter of the text is one fight's result ("V", "N",
// "D"), or "-" for a fight that was started and never ended.
std::string fights(const std::string& results, Long episode) {
  std::string text;
  Long salt = 0;
  for (const char r : results) {
    text += record('S', episode, salt);
    if (r != '-') text += record(r, episode, salt);
    salt = (salt + 7) % StatSaltRange;
  }
  return text;
}

struct Summary {
  bool verdict = false;
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string text = "unchanged";
};

Summary summarise(Game& g, const std::filesystem::path& path) {
  Summary s;
  s.verdict = SummariseStatistics(g, path, s.starts, s.wins, s.draws, s.defeats, s.text);
  return s;
}

class StatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g->Files.ProgramFolder = folder.path();
    g->Files.CurrentFolder = folder.path();
  }
  Summary summariseText(const std::string& content) {
    writeFile(folder / "x.stat", content);
    return summarise(*g, "x.stat");
  }
  TestFolder folder;
  std::unique_ptr<Game> g = std::make_unique<Game>();
};

TEST(StatCheckNumberTest, EveryLetterOfEveryEpisodeHasItsOwnRemainder) {
  std::vector<Long> seen;
  for (const char letter : {'S', 'V', 'N', 'D'}) {
    for (Long episode = 0; episode < 7; ++episode) {
      const Long r = StatExpectedRemainder(letter, episode);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), r), 0) << letter << episode;
      seen.push_back(r);
      // The salt changes the number but not its remainder.
      EXPECT_EQ(StatCheckNumber(letter, episode, StatSaltRange - 1) % StatModulus, r);
      EXPECT_GT(StatCheckNumber(letter, episode, StatSaltRange - 1), 0);
    }
  }
}

TEST(StatCheckNumberTest, SaltCoversItsRangeWithOneDraw) {
  Game g;
  g.setRandom(std::make_unique<test::ScriptedRandom>(std::vector<double>{0.0, 0.9999999, 0.5}));
  EXPECT_EQ(DrawStatSalt(g), 0);
  EXPECT_EQ(DrawStatSalt(g), StatSaltRange - 1);
  EXPECT_EQ(DrawStatSalt(g), StatSaltRange / 2);
}

struct SummaryCase {
  const char* name;
  std::string results;  // see fights()
  bool verdict;
  Long starts, wins, draws, defeats;
  std::string text;
};

class SummaryCases : public StatisticsTest, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryCases, CountsTheLastTwelveFights) {
  const SummaryCase& c = GetParam();
  g->Episode = Episode::TrialByCombat;
  const Summary s = summariseText(fights(c.results, 2));
  EXPECT_EQ(s.verdict, c.verdict);
  EXPECT_EQ(s.starts, c.starts);
  EXPECT_EQ(s.wins, c.wins);
  EXPECT_EQ(s.draws, c.draws);
  EXPECT_EQ(s.defeats, c.defeats);
  EXPECT_EQ(s.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, SummaryCases,
    ::testing::Values(SummaryCase{"Empty", "", false, 0, 0, 0, 0,
                                  "Проведено менее двенадцати боёв"},
                      SummaryCase{"SixStartsNoCount", "VVVVVV", false, 6, 6, 0, 0,
                                  "Проведено менее двенадцати боёв"},
                      SummaryCase{"SevenWins", "VVVVVVV", true, 7, 7, 0, 0,
                                  "Проведено менее двенадцати боёв (7)"},
                      SummaryCase{"SixWinsTwoDraws", "VDVNDVVNDVDV", true, 12, 6, 2, 4,
                                  "Посл. 12 боёв: побед 6, пораж. 4, ничьих 2"},
                      SummaryCase{"SixWinsOneDraw", "VDVNDVVDDVDV", false, 12, 6, 1, 5,
                                  "Посл. 12 боёв: побед 6, пораж. 5, ничьих 1"},
                      SummaryCase{"NoDrawsNoDrawText", "VVVVVVVDDDDD", true, 12, 7, 0, 5,
                                  "Посл. 12 боёв: побед 7, пораж. 5"},
                      SummaryCase{"OnlyTheLastTwelveCount", "VVVVVVVVDDDDDDDDDDDD", false, 12, 0, 0,
                                  12, "Посл. 12 боёв: побед 0, пораж. 12"},
                      SummaryCase{"UnfinishedFightsAreStarts", "D-VVVV-VVV-VV", true, 12, 9, 0, 0,
                                  "Посл. 12 боёв: побед 9, пораж. 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatisticsTest, ATamperedNumberEndsTheWalkThere) {
  g->Episode = Episode::FirstContact;
  std::string text = fights("VVVVVVV", 0);
  // The third-newest fight's victory gets a different number.
  text += "S" + std::to_string(StatCheckNumber('S', 0, 5)) + "\r\n";
  text += "V" + std::to_string(StatCheckNumber('V', 0, 5) + 1) + "\r\n";
  text += fights("VV", 0);
  const Summary s = summariseText(text);
  EXPECT_FALSE(s.verdict);
  EXPECT_EQ(s.starts, 2);
  EXPECT_EQ(s.wins, 2);
  EXPECT_EQ(s.text, "Проведено менее двенадцати боёв");
}

TEST_F(StatisticsTest, ALetterChangedByHandFailsItsCheck) {
  g->Episode = Episode::FirstContact;
  const std::string defeat = record('D', 0);
  const Summary s = summariseText(fights("VVVVVVV", 0) + "S1\r\nV" + defeat.substr(1));
  EXPECT_EQ(s.wins, 0);
  EXPECT_EQ(s.starts, 0);
  EXPECT_FALSE(s.verdict);
}

TEST_F(StatisticsTest, RecordsCopiedFromAnotherEpisodeFailTheCheck) {
  g->Episode = Episode::ParkMeeting;
  const Summary s = summariseText(fights("VVVVVVV", 1) + fights("VVVVVVV", 0));
  EXPECT_EQ(s.starts, 0);
  EXPECT_FALSE(s.verdict);
  g->Episode = Episode::FirstContact;
  EXPECT_TRUE(summarise(*g, "x.stat").verdict);
}

TEST_F(StatisticsTest, LinesThatAreNoRecordsStopTheWalk) {
  g->Episode = Episode::DesertSurvival;
  const std::string wins = fights("VVVVVVV", 3);
  const Long code = 'V';
  for (const std::string& bad :
       {std::string("V\r\n"), "V-" + std::to_string(StatCheckNumber(code, 3, 2)) + "\r\n",
        std::string("Vabc\r\n"), "В" + record('V', 3).substr(1)}) {
    const Summary s = summariseText(wins + bad);
    EXPECT_EQ(s.starts, 0) << bad;
    EXPECT_FALSE(s.verdict) << bad;
    EXPECT_EQ(s.text, "Проведено менее двенадцати боёв") << bad;
  }
}

TEST_F(StatisticsTest, OtherLettersWithAValidNumberCountNothingButKeepTheWalkGoing) {
  g->Episode = Episode::DesertSurvival;
  const Summary s = summariseText(fights("VVVVVVV", 3) + record('X', 3) + record('x', 3));
  EXPECT_TRUE(s.verdict);
  EXPECT_EQ(s.starts, 7);
}

TEST_F(StatisticsTest, NumbersAreReadAsTheGameReadsThem) {
  g->Episode = Episode::FirstContact;
  const Long v = StatCheckNumber('V', 0, 4);
  // Leading blanks, a fraction rounded half to even and trailing text all still read as the
  // number; LF-only line ends and a last line without its end are lines too.
  const std::string text = fights("VVVVVV", 0) + "S" + std::to_string(StatCheckNumber('S', 0, 1)) +
                           "\nV  " + std::to_string(v) + ".5 remark\r\n";
  const Summary s = summariseText(text.substr(0, text.size() - 2));
  EXPECT_EQ(s.starts, 7);
  EXPECT_EQ(s.wins, 7);
  EXPECT_TRUE(s.verdict);
}

// A program killed in the middle of an append leaves the last record cut short: the letter
// alone, part of its number, or the number without its line end. Only that line is left out.
struct TornCase {
  const char* name;
  std::string tail;  // appended to seven whole fights, all won
  Long starts;
};

class TornLastLine : public StatisticsTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(TornLastLine, LeavesOutOnlyThatLine) {
  const TornCase& c = GetParam();
  g->Episode = Episode::CrowdBrawl;
  const Summary s = summariseText(fights("VVVVVVV", 4) + c.tail);
  EXPECT_EQ(s.starts, c.starts);
  EXPECT_EQ(s.wins, 7);
  EXPECT_TRUE(s.verdict);
  EXPECT_EQ(s.text, "Проведено менее двенадцати боёв (" + std::to_string(c.starts) + ")");
}

// The record line without its last n bytes.
std::string withoutLast(const std::string& line, std::size_t n) {
  return line.substr(0, line.size() - n);
}

INSTANTIATE_TEST_SUITE_P(
    Statistics, TornLastLine,
    ::testing::Values(TornCase{"LetterAlone", "S", 7},
                      TornCase{"PartOfTheNumber", record('S', 4, 517).substr(0, 4), 7},
                      TornCase{"AllButTheLastDigit", withoutLast(record('S', 4, 517), 3), 7},
                      TornCase{"ADefeatCutShort", record('D', 4, 2).substr(0, 3), 7},
                      // The whole number is there: a record, though its line end is not.
                      TornCase{"WithoutItsLineEnd", withoutLast(record('S', 4, 517), 2), 8},
                      TornCase{"WithoutItsLineFeed", withoutLast(record('S', 4, 517), 1), 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The record lines as the game appends them, and the reasons a player is given when it cannot.
TEST_F(StatisticsTest, AppendsWholeLinesAndTellsWhyItCannot) {
  std::string reason = "none";
  ASSERT_TRUE(AppendStatRecord(folder / "x.stat", "S12", reason));
  ASSERT_TRUE(AppendStatRecord(folder / "x.stat", "V34", reason));
  EXPECT_EQ(test::readFile(folder / "x.stat"), "S12\r\nV34\r\n");
  EXPECT_EQ(reason, "none");

  std::filesystem::create_directories(folder / "folder.stat");
  writeFile(folder / "file", "");
  struct Failure {
    std::filesystem::path path;
    std::string reason;
  };
  for (const Failure& f : {Failure{folder / "folder.stat", "на месте файла стоит папка"},
                           Failure{folder / "file" / "x.stat", "нет папки для этого файла"},
                           Failure{folder / "missing" / "x.stat", "нет папки для этого файла"},
                           // A device takes no record, and its open never waits.
                           Failure{"/dev/full", "на месте файла стоит канал или устройство"}}) {
    reason.clear();
    EXPECT_FALSE(AppendStatRecord(f.path, "S12", reason)) << f.path;
    EXPECT_EQ(reason, f.reason) << f.path;
  }

  // A disk that fills up in the middle of the line: the line is taken back whole.
  reason.clear();
  {
    const test::FileSizeLimit full(test::readFile(folder / "x.stat").size() + 2);
    EXPECT_FALSE(AppendStatRecord(folder / "x.stat", "S12", reason));
  }
  EXPECT_EQ(reason, "на диске нет места");
  EXPECT_EQ(test::readFile(folder / "x.stat"), "S12\r\nV34\r\n");
}

TEST_F(StatisticsTest, AReadOnlyFolderIsNoPlaceForRecords) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  std::filesystem::create_directories(folder / "locked");
  writeFile(folder / "locked" / "x.stat", "S12\r\n");
  std::filesystem::permissions(
      folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  std::filesystem::permissions(folder / "locked" / "x.stat", std::filesystem::perms::owner_read);
  std::string reason;
  EXPECT_FALSE(AppendStatRecord(folder / "locked" / "x.stat", "V34", reason));
  EXPECT_FALSE(AppendStatRecord(folder / "locked" / "new.stat", "V34", reason));
  EXPECT_EQ(reason, "нет права на запись");
  std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
  EXPECT_EQ(test::readFile(folder / "locked" / "x.stat"), "S12\r\n");
}

// The walk reads the file from its end: the last twelve fights behind three gigabytes of older
// bytes read as quickly as a file of their own, and a file of one endless line stops the walk
// after a bounded stretch of it.
TEST_F(StatisticsTest, TheLastFightsAreReadFromTheEndWhateverTheFilesSize) {
  g->Episode = Episode::TrialByCombat;
  const std::string recent = fights("VVVVVVVDDDDD", 2);
  const std::filesystem::path path = folder / "x.stat";
  { std::ofstream(path, std::ios::binary) << "\r\n"; }
  std::filesystem::resize_file(path, test::HugeFileSize);
  std::ofstream(path, std::ios::binary | std::ios::app) << "\r\n" << recent;
  const auto started = std::chrono::steady_clock::now();
  const Summary s = summarise(*g, "x.stat");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  EXPECT_TRUE(s.verdict);
  EXPECT_EQ(s.starts, 12);
  EXPECT_EQ(s.wins, 7);
  EXPECT_EQ(s.defeats, 5);
  EXPECT_EQ(s.text, "Посл. 12 боёв: побед 7, пораж. 5");

  // The same bytes without a line end anywhere: one line of gigabytes, no record.
  std::filesystem::resize_file(path, 0);
  std::filesystem::resize_file(path, test::HugeFileSize);
  const Summary endless = summarise(*g, "x.stat");
  EXPECT_FALSE(endless.verdict);
  EXPECT_EQ(endless.starts + endless.wins + endless.defeats, 0);
}

TEST_F(StatisticsTest, AnEmptyLineReachedByTheWalkGivesNoVerdictAndNoSummary) {
  g->Episode = Episode::FirstContact;
  const Summary s = summariseText(fights("VVVVVVVV", 0) + "\r\n" + fights("VVV", 0));
  EXPECT_FALSE(s.verdict);
  EXPECT_EQ(s.text, "unchanged");
  EXPECT_EQ(s.starts, 3);
  EXPECT_EQ(s.wins, 3);
}

TEST_F(StatisticsTest, AnEmptyLineOlderThanTheLastTwelveFightsDoesNotMatter) {
  g->Episode = Episode::FirstContact;
  const Summary s = summariseText("\r\n" + fights("VVVVVVVVVVVV", 0));
  EXPECT_TRUE(s.verdict);
  EXPECT_EQ(s.text, "Посл. 12 боёв: побед 12, пораж. 0");
}

TEST_F(StatisticsTest, AMissingFileGivesNoVerdictAndLeavesTheSummary) {
  const Summary s = summarise(*g, "missing.stat");
  EXPECT_FALSE(s.verdict);
  EXPECT_EQ(s.text, "unchanged");
  EXPECT_EQ(s.starts, 0);
}

TEST_F(StatisticsTest, CountsAddToWhatTheCallerPassed) {
  g->Episode = Episode::FirstContact;
  writeFile(folder / "x.stat", fights("VV", 0));
  Long starts = 5, wins = 1, draws = 0, defeats = 0;
  std::string text;
  SummariseStatistics(*g, "x.stat", starts, wins, draws, defeats, text);
  EXPECT_EQ(starts, 7);
  EXPECT_EQ(wins, 3);
}

// --- files longer than the ring of 1,048,576 lines ---

void writeLines(const std::filesystem::path& path, const std::string& line, std::size_t count,
                const std::string& tail) {
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < count; ++i) out << line;
  out << tail;
}

TEST_F(StatisticsTest, AFileLongerThanTheRingKeepsItsNewestLines) {
  g->Episode = Episode::FirstContact;
  // Only victories: the walk never reaches twelve starts and counts every line the ring holds.
  writeLines(folder / "x.stat", record('V', 0), 1100000, "");
  const Summary s = summarise(*g, "x.stat");
  EXPECT_EQ(s.wins, static_cast<Long>(StatLineCapacity));
  EXPECT_TRUE(s.verdict);
}

TEST_F(StatisticsTest, TheWalkContinuesAcrossTheRingsWrap) {
  g->Episode = Episode::FirstContact;
  // The newest five lines lie at the start of the ring, the twelve fights before them at its
  // end; old defeats fill the rest.
  const std::string tail = fights("VVVVVVVVVVVV", 0);
  writeLines(folder / "x.stat", record('D', 0), StatLineCapacity + 5 - 24, tail);
  const Summary s = summarise(*g, "x.stat");
  EXPECT_EQ(s.starts, 12);
  EXPECT_EQ(s.wins, 12);
  EXPECT_EQ(s.defeats, 0);
  EXPECT_TRUE(s.verdict);
}

TEST_F(StatisticsTest, AHugeSingleLineIsReadWithoutKeepingIt) {
  g->Episode = Episode::FirstContact;
  std::ofstream(folder / "x.stat", std::ios::binary)
      << fights("VVVVVVV", 0) << "V" << std::string(20'000'000, '7') << "\r\n";
  const Summary s = summarise(*g, "x.stat");
  EXPECT_EQ(s.starts, 0);
  EXPECT_FALSE(s.verdict);
}

}  // namespace
}  // namespace tv
