// Fight snapshots: their name, their place in the fight's archive, and the plain file left when
// the archive cannot take them.
#include "situations/Snapshot.h"

#include <gtest/gtest.h>

#include <memory>

#include "files/ZipArchive.h"
#include "situations/SituationFile.h"
#include "support/FileSizeLimit.h"
#include "support/FixedClock.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::writeFile;

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g->Files.ProgramFolder = folder.path();
    g->Files.CurrentFolder = folder.path();
    g->setClock(&clock);
    g->FightName = "4";
    g->Log.FightLogName = "4_Fight_17.12.2026_95000";
    g->FighterCount = 1;
    g->F(1).setNameUtf8("Странник");
    g->F(1).Hits = 12.5;
  }
  test::TestFolder folder;
  // Declared before the game, so it is destroyed after it: the game works through a pointer to
  // this clock. The date's slashes become dashes and the time loses its colons, so 9:57:43 ends
  // the name as 95743.
  test::FixedClock clock{"17/12/2026", "9:57:43"};
  std::unique_ptr<Game> g = std::make_unique<Game>();
  // Built from folder, so it must stay declared below it.
  std::filesystem::path logs = folder / "FightLogs";
};

TEST_F(SnapshotTest, TheSnapshotGoesIntoTheFightsArchive) {
  EXPECT_EQ(SnapshotName(*g), "4_Fight_17-12-2026_95743.bxs");
  ASSERT_TRUE(TakeSnapshot(*g));
  clock.time = "9:58:01";
  // A value different from the first 12.5 shows later that the second snapshot did not replace the
  // first one's content.
  g->F(1).Hits = 3;
  ASSERT_TRUE(TakeSnapshot(*g));
  EXPECT_EQ(g->Files.CurrentFolder, logs);

  const std::filesystem::path zip = logs / "4_Fight_17.12.2026_95000.zip";
  EXPECT_EQ(ListZipEntries(zip), (std::vector<std::string>{"4_Fight_17-12-2026_95743.bxs",
                                                           "4_Fight_17-12-2026_95801.bxs"}));
  EXPECT_FALSE(std::filesystem::exists(logs / "4_Fight_17-12-2026_95743.bxs"));

  // The archived snapshot is the situation as it was.
  const std::filesystem::path out = folder / "out";
  std::filesystem::create_directories(out);
  ASSERT_TRUE(ExtractZipFlat(zip, "", out, [](const std::string&) { return true; }));
  auto reader = std::make_unique<Game>();
  ASSERT_TRUE(ReadSituation(*reader, out / "4_Fight_17-12-2026_95743.bxs"));
  EXPECT_EQ(reader->F(1).Hits, 12.5);
  // Eight Cyrillic letters take two bytes each in UTF-8, hence 16; anything after them in the name
  // is ignored.
  EXPECT_EQ(reader->F(1).nameUtf8().substr(0, 16), "Странник");
}

TEST_F(SnapshotTest, BeforeAnyFightTheArchiveHasNoName) {
  g->Log.FightLogName.clear();
  ASSERT_TRUE(TakeSnapshot(*g));
  EXPECT_EQ(ListZipEntries(logs / ".zip").size(), 1u);
}

TEST_F(SnapshotTest, AnArchiveThatCannotBeWrittenLeavesThePlainSnapshot) {
  std::filesystem::create_directories(logs);
  writeFile(logs / (g->Log.FightLogName + ".zip"), "damaged");
  ASSERT_TRUE(TakeSnapshot(*g));
  // The call succeeds through the plain file, and the unreadable archive keeps its bytes.
  EXPECT_EQ(readFile(logs / (g->Log.FightLogName + ".zip")), "damaged");
  EXPECT_EQ(std::filesystem::file_size(logs / "4_Fight_17-12-2026_95743.bxs"), 50u + 295u);
}

TEST_F(SnapshotTest, ADiskThatFillsUpKeepsThePreviousArchiveWhole) {
  ASSERT_TRUE(TakeSnapshot(*g));
  const std::filesystem::path zip = logs / "4_Fight_17.12.2026_95000.zip";
  const std::string previous = readFile(zip);
  clock.time = "9:58:01";
  {
    // Room for the snapshot itself, not for the archive holding two of them.
    test::FileSizeLimit limit(previous.size() + 100);
    ASSERT_TRUE(TakeSnapshot(*g));
  }
  // Byte equality shows that the failed update did not touch the archive already holding the first
  // snapshot.
  EXPECT_EQ(readFile(zip), previous);
  EXPECT_EQ(std::filesystem::file_size(logs / "4_Fight_17-12-2026_95801.bxs"), 50u + 295u);
  // Nothing else: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(logs),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(SnapshotTest, TheFightNameCannotMoveTheSnapshotOutOfTheLogFolder) {
  // Each slash turns into a dash while the dots stay, which leaves a single file name with no
  // folder steps in it.
  g->FightName = "../../outside";
  std::filesystem::create_directories(logs);
  writeFile(logs / (g->Log.FightLogName + ".zip"), "damaged");  // the snapshot stays a plain file
  EXPECT_EQ(SnapshotName(*g), "..-..-outside_Fight_17-12-2026_95743.bxs");
  ASSERT_TRUE(TakeSnapshot(*g));
  EXPECT_TRUE(std::filesystem::exists(logs / "..-..-outside_Fight_17-12-2026_95743.bxs"));
  EXPECT_FALSE(std::filesystem::exists(folder / "outside_Fight_17-12-2026_95743.bxs"));
  // Two steps up from FightLogs is the parent of the test folder, where the raw name would have
  // led.
  EXPECT_FALSE(
      std::filesystem::exists(folder.path().parent_path() / "outside_Fight_17-12-2026_95743.bxs"));
}

}  // namespace
}  // namespace tv
