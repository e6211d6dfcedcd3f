// Recording a fight's start and result: the record lines, the shared salt, the protocol lines,
// and a situations folder that cannot be written.
#include <gtest/gtest.h>

#include <memory>

#include "core/EpisodeTables.h"
#include "fight/FightResult.h"
#include "situations/EpisodeRecords.h"
#include "situations/Statistics.h"
#include "support/Recording.h"
#include "support/ScriptedRandom.h"
#include "support/StatRecords.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;

class RecordResultTest : public ::testing::Test {
 protected:
  // The current folder starts at the root, not at Vesk, so the test that later finds it at Vesk
  // has seen recording move it.
  void SetUp() override {
    std::filesystem::create_directories(folder / "Vesk");
    g->Files.ProgramFolder = folder.path();
    g->Files.CurrentFolder = folder.path();
    g->FightName = "3";
    g->Episode = Episode::TrialByCombat;
    g->LiveOutput = true;
    // The game takes ownership of the random source. The raw pointer is kept only to count draws
    // and stays valid while the game holds that source.
    g->setRandom(std::unique_ptr<Random>(random));
    g->setProtocol(&protocol);
    g->setView(&view);
    g->keepResult = RecordEpisodeResult;
  }
  test::TestFolder folder;
  std::unique_ptr<Game> g = std::make_unique<Game>();
  // The scripted draws become the salts in thousandths: 0.25 gives 250 for the first fight and 0.5
  // gives 500 for the second.
  test::ScriptedRandom* random = new test::ScriptedRandom({0.25, 0.5});
  test::RecordingProtocol protocol;
  test::RecordingView view;
};

std::string line(char letter, Long episode, Long salt) {
  return test::StatRecord(letter, episode, salt);
}

TEST_F(RecordResultTest, StartAndResultShareTheSaltDrawnAtTheStart) {
  RecordResult(*g, "S");
  RecordResult(*g, "V");
  // Two records but one draw: the result reuses the salt its start left in Records.StatSalt.
  EXPECT_EQ(random->drawn(), 1u);
  EXPECT_EQ(g->Records.StatSalt, 250);
  EXPECT_EQ(readFile(folder / "Vesk/3.stat"), line('S', 2, 250) + line('V', 2, 250));
  // The start line worked out by hand. 83 is the character code of 'S'; the product is reduced by
  // StatModulus and the salt is added as a multiple of it, so dividing the number by StatModulus
  // gives back 250 and leaves the checksum as the remainder.
  EXPECT_EQ(line('S', 2, 250),
            "S" + std::to_string(83 * 19 % StatModulus + 250 * StatModulus) + "\r\n");
  // A start writes nothing to the protocol; only the result does.
  EXPECT_EQ(protocol.lines, std::vector<std::string>{"Победа"});
  EXPECT_EQ(g->Files.CurrentFolder, folder / "Vesk");

  // The next fight draws a new salt; the file is only appended to.
  RecordResult(*g, "S");
  RecordResult(*g, "D");
  EXPECT_EQ(readFile(folder / "Vesk/3.stat"),
            line('S', 2, 250) + line('V', 2, 250) + line('S', 2, 500) + line('D', 2, 500));
  EXPECT_EQ(protocol.lines, (std::vector<std::string>{"Победа", "Поражение"}));
}

TEST_F(RecordResultTest, TheRecordsCountInTheirOwnEpisodesStatistics) {
  RecordResult(*g, "S");
  RecordResult(*g, "N");
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  SummariseStatistics(*g, "3.stat", starts, wins, draws, defeats, summary);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(protocol.lines, std::vector<std::string>{"Ничья"});
  // A draw after one fight earns nothing: no archive is touched, nothing is shown.
  EXPECT_TRUE(view.callsStartingWith("AskYesNo").empty());
  EXPECT_TRUE(view.callsStartingWith("ShowMessage").empty());
}

TEST_F(RecordResultTest, AnUnwritableSituationsFolderLosesTheRecordButNotTheFight) {
  // The folder is removed after SetUp made it, and recording must not bring it back. The victory
  // still has to reach the protocol.
  std::filesystem::remove_all(folder / "Vesk");
  RecordResult(*g, "S");
  RecordResult(*g, "V");
  EXPECT_FALSE(std::filesystem::exists(folder / "Vesk"));
  EXPECT_EQ(protocol.lines, std::vector<std::string>{"Победа"});
}

TEST_F(RecordResultTest, AStatisticsFileThatCannotBeWrittenIsToldOnceARun) {
  // A file standing where the situations folder should be: no record can be appended, whoever
  // runs the game.
  std::filesystem::remove_all(folder / "Vesk");
  test::writeFile(folder / "Vesk", "");
  // Two whole fights, so four failed writes, must give a single message, while both results are
  // still announced.
  for (const char* letter : {"S", "D", "S", "V"}) RecordResult(*g, letter);
  EXPECT_EQ(view.callsStartingWith("ShowMessage"),
            std::vector<std::string>{
                "ShowMessage [] exclamation Не удалось записать статистику боя в файл Vesk/3.stat: "
                "нет папки для этого файла. Бой продолжается, но его итог не будет учтён при "
                "открытии новых эпизодов."});
  EXPECT_EQ(protocol.lines, (std::vector<std::string>{"Поражение", "Победа"}));
  EXPECT_EQ(test::readFile(folder / "Vesk"), "");
}

TEST_F(RecordResultTest, TheFightNameCannotMoveTheRecordsOutOfTheSituationsFolder) {
  // Unchanged, this name would lead from Vesk to outside.stat in the folder above, the very place
  // checked below. The slash becomes a dash and the dots stay.
  g->FightName = "../outside";
  RecordResult(*g, "S");
  EXPECT_FALSE(std::filesystem::exists(folder / "outside.stat"));
  EXPECT_EQ(readFile(folder / "Vesk/..-outside.stat"), line('S', 2, 250));
  // Joining a path with an absolute one drops the left side, so a leading slash would escape Vesk
  // altogether. No start is recorded in between, hence the salt is still 250.
  g->FightName = "/absolute";
  RecordResult(*g, "D");
  EXPECT_EQ(readFile(folder / "Vesk/-absolute.stat"), line('D', 2, 250));
}

}  // namespace
}  // namespace tv
