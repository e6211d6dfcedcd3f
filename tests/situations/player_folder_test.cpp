// An installed game: its folder read-only, everything the game writes in the player's folder.
// Loading an episode reads the installed files and keeps the start record and the log in the
// player's folder; a won episode is unpacked there and opens for that player only; snapshots go
// there too; the game folder never changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/FightFlow.h"
#include "core/Cp1251.h"
#include "core/EpisodeTables.h"
#include "fight/FightResult.h"
#include "files/ZipArchive.h"
#include "protocol/Protocol.h"
#include "situations/Chooser.h"
#include "situations/EpisodeUnlock.h"
#include "situations/LoadSituation.h"
#include "situations/LoadStage.h"
#include "situations/Snapshot.h"
#include "support/FrozenTree.h"
#include "support/StatRecords.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// The bare file names of a folder, sorted because directory iteration promises no order. Passing
// an error code to the iterator makes a missing folder come back as an empty list, so the caller's
// size check fails instead of an exception ending the test.
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    files.push_back(it->path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

class InstalledGame : public ::testing::Test {
 protected:
  // Everything the installation ships is written first, so a test can freeze the folder afterwards
  // and count any later change as the game's own.
  void SetUp() override {
    stage.writeSituation(0, {.onField = 2});
    stage.writeIntro(0, "Вступление");
    // The archive also holds a file of the third episode, which lets a test see that winning the
    // first one unpacks the second and nothing further.
    ASSERT_TRUE(WriteEncryptedZip(stage.vesk / EpisodeArchiveName,
                                  {{"Episodes", "list"},
                                   {"2.txt", "intro 2"},
                                   {"2.bxs", "situation 2"},
                                   {"3.txt", "intro 3"}},
                                  Settings{}.ArchivePassword));
    // The player's folder has to be set before the next line, which takes the current folder from
    // what is writable now.
    g.Files.PlayerFolder = player.path();
    g.Files.CurrentFolder = g.Files.writableFolder();
  }
  ChooserModel chooser(Game& game) {
    return ChooserConstructor(game,
                              {SituationMask, game.Files.writePath("Vesk").string(), "", false});
  }

  // The order of these members matters: g is a reference into stage, so stage must be constructed
  // first.
  test::LoadStage stage;
  Game& g = stage.g();
  test::TestFolder player;
};

TEST_F(InstalledGame, AnEpisodeStartsFromTheInstalledFilesAndIsRecordedInThePlayersFolder) {
  const test::FrozenTree installed(stage.folder.path());
  stage.choose(0);
  EXPECT_EQ(mnLoad_Click(g), LoadOutcome::Started);
  EXPECT_TRUE(g.FightActive);
  EXPECT_EQ(g.Files.CurrentFolder, player / "Vesk");
  EXPECT_EQ(stage.view.callsStartingWith("AskOk").size(), 1u);  // the installed intro

  const std::string records = readFile(player / "Vesk/1.stat");
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], 'S');
  const std::vector<fs::path> logs = filesIn(player / "FightLogs");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].extension(), ".txt");
  // The log is closed before it is read, so the check does not depend on text still waiting in a
  // buffer.
  CloseFightLog(g.Log);
  // The log is kept in Windows-1251, so the UTF-8 literal is converted before the bytes are
  // searched.
  EXPECT_NE(readFile(player / "FightLogs" / logs[0]).find(Utf8ToCp1251("Бой начат")),
            std::string::npos);
  EXPECT_TRUE(installed.unchanged());
}

TEST_F(InstalledGame, AWonEpisodeIsUnpackedIntoThePlayersFolderAndListedForThatPlayerOnly) {
  fs::create_directories(player / "Vesk");
  // These earlier wins are not yet enough: the chooser still lists one entry below. The start and
  // victory recorded next tip the balance.
  writeFile(player / "Vesk/1.stat", test::WonFights(6, 0));
  g.Episode = Episode::FirstContact;
  g.FightName = "1";
  g.LiveOutput = true;
  const test::FrozenTree installed(stage.folder.path());
  EXPECT_EQ(chooser(g).entries.size(), 1u);

  RecordResult(g, "S");
  RecordResult(g, "V");
  EXPECT_EQ(readFile(player / "Vesk/2.txt"), "intro 2");
  EXPECT_EQ(readFile(player / "Vesk/2.bxs"), "situation 2");
  EXPECT_FALSE(fs::exists(player / "Vesk/3.txt"));
  EXPECT_TRUE(EpisodeIsOpen(g, 1));
  EXPECT_EQ(stage.view.callsStartingWith("ShowMessage"),
            std::vector<std::string>{"ShowMessage [] information " + std::string(NewEpisodeText)});

  const ChooserModel mine = chooser(g);
  ASSERT_EQ(mine.entries.size(), 2u);
  EXPECT_EQ(mine.entries[1], EpisodeTitles[1]);
  EXPECT_EQ(mine.ListIndex, 1);  // the newest open episode
  EXPECT_TRUE(installed.unchanged());

  // Another player of the same installation still has the first episode only.
  test::TestFolder otherPlayer;
  // Both games share the installed folder and differ in the player's folder, so whatever opened
  // the second episode for the first player must lie in that player's files.
  Game other;
  other.Files.ProgramFolder = g.Files.ProgramFolder;
  other.Files.PlayerFolder = otherPlayer.path();
  other.setView(&stage.view);
  EXPECT_EQ(chooser(other).entries.size(), 1u);
  EXPECT_FALSE(EpisodeIsOpen(other, 1));
}

TEST_F(InstalledGame, TheChooserShowsTheStatisticsOfThePlayersFile) {
  fs::create_directories(player / "Vesk");
  // The two files give different answers: twelve fights are not "fewer than twelve", three are.
  // The expected text can therefore come only from the player's file.
  writeFile(stage.vesk / "1.stat", test::WonFights(12, 0));  // shipped by mistake: not looked at
  writeFile(player / "Vesk/1.stat", test::WonFights(3, 0));
  EXPECT_EQ(chooser(g).Text1, "Проведено менее двенадцати боёв");
}

TEST_F(InstalledGame, SnapshotsGoIntoThePlayersFightLogs) {
  const test::FrozenTree installed(stage.folder.path());
  g.FightName = "1";
  // The snapshot archive takes its name from the log: the same stem with .zip added.
  g.Log.FightLogName = "1_Fight_17.12.2026_95000";
  ASSERT_TRUE(TakeSnapshot(g));
  EXPECT_EQ(g.Files.CurrentFolder, player / "FightLogs");
  EXPECT_EQ(ListZipEntries(player / "FightLogs/1_Fight_17.12.2026_95000.zip").size(), 1u);
  EXPECT_TRUE(installed.unchanged());
}

}  // namespace
}  // namespace tv
