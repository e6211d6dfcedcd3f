// Opening the next episode: unpacking from the encrypted archive after enough wins, the
// announcement, the question after a failed unpacking, and the cases that do nothing.
#include <gtest/gtest.h>

#include <memory>

#include "core/EpisodeTables.h"
#include "fight/FightResult.h"
#include "files/ZipArchive.h"
#include "situations/EpisodeRecords.h"
#include "situations/EpisodeUnlock.h"
#include "situations/Statistics.h"
#include "support/FileSizeLimit.h"
#include "support/Recording.h"
#include "support/ScriptedRandom.h"
#include "support/StatRecords.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

using test::readFile;
using test::writeFile;

// Each test gets a fresh folder with a Vesk subfolder in it. A test packs the archive there with
// archive(), sets the episode and its past wins with playing(), and then calls OpenNextEpisode.
// The outcome is read in three places: the files in vesk, the calls the recording view kept, and
// the lines the protocol kept.
class EpisodeUnlockTest : public ::testing::Test {
 protected:
  // Sound is switched on, so an announcement is expected to begin with a PlaySound call; a test
  // that wants the message alone switches it off again.
  void SetUp() override {
    std::filesystem::create_directories(vesk);
    g->Files.ProgramFolder = folder.path();
    g->Files.CurrentFolder = folder.path();
    g->LiveOutput = true;
    g->Options.SoundOn = true;
    g->setView(&view);
    g->setProtocol(&protocol);
    g->keepResult = RecordEpisodeResult;
  }
  // The default password is the one OpenNextEpisode unpacks with; any other makes the unpacking
  // fail. The archive holds episodes 2, 3 and 5 but not 7, and a "notes" entry that belongs to no
  // episode. The ASSERT inside ends this helper, not the test that called it.
  void archive(const std::string& password = "zu = m * m - r <= 91") {
    ASSERT_TRUE(WriteEncryptedZip(vesk / "e",
                                  {{"Episodes", "list"},
                                   {"2.txt", "intro 2"},
                                   {"2.bxs", "situation 2"},
                                   {"2.bmp", "picture 2"},
                                   {"3.txt", "intro 3"},
                                   {"3.bxs", "situation 3"},
                                   {"5.txt", "intro 5"},
                                   {"5.bxs", "situation 5"},
                                   {"notes", "not for the player"}},
                                  password));
  }
  // Episodes count from 0 while the files count from 1, so after episode 0 the next files are
  // "2.*", and after episode 3 they are "5.*". The number indexes EpisodeIds without a check, so
  // it must be one of the table's.
  void playing(Long episode, Long wonFights) {
    g->Episode = episode;
    g->FightName = std::string(EpisodeIds[static_cast<std::size_t>(episode)]);
    writeFile(vesk / (g->FightName + ".stat"), test::WonFights(wonFights, episode));
  }
  bool present(const std::string& name) const { return std::filesystem::exists(vesk / name); }

  // The folder has to stay declared before vesk, whose initialiser uses it: members are built in
  // the order of their declaration.
  test::TestFolder folder;
  std::filesystem::path vesk = folder / "Vesk";
  std::unique_ptr<Game> g = std::make_unique<Game>();
  test::RecordingView view;
  test::RecordingProtocol protocol;
};

TEST_F(EpisodeUnlockTest, EnoughWinsUnpackOnlyTheNextEpisodeAndAnnounceIt) {
  archive();
  playing(0, 7);
  OpenNextEpisode(*g);
  EXPECT_EQ(readFile(vesk / "2.txt"), "intro 2");
  EXPECT_EQ(readFile(vesk / "2.bxs"), "situation 2");
  EXPECT_EQ(readFile(vesk / "2.bmp"), "picture 2");
  // The list comes out together with the episode's own files, while the entries of episode 3 and
  // the notes stay packed.
  EXPECT_TRUE(present("Episodes"));
  EXPECT_FALSE(present("3.txt"));
  EXPECT_FALSE(present("notes"));
  EXPECT_TRUE(EpisodeIsOpen(*g, 1));
  // SetUp left the current folder at the program folder, so this change is the work of the
  // unpacking.
  EXPECT_EQ(g->Files.CurrentFolder, vesk);
  // The whole list is compared, so the sound must come before the message and no further call may
  // be made.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"PlaySound " + (folder / "Sounds/misc/LevelUp.wav").string(),
                                      "ShowMessage [] information Доступен новый эпизод"}));
  EXPECT_EQ(protocol.lines, std::vector<std::string>{"Доступен новый эпизод"});
}

TEST_F(EpisodeUnlockTest, TheAnnouncementShowsTheEpigraphOfTheEpisodeJustWon) {
  archive();
  playing(1, 7);
  // Without sound the message is the single call. Its text is now the epigraph with index 1, that
  // of the episode played, while the protocol keeps the general line.
  g->Options.SoundOn = false;
  OpenNextEpisode(*g);
  EXPECT_TRUE(EpisodeIsOpen(*g, 2));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"ShowMessage [] information " +
                                                  std::string(EpisodeEpigraphs[1])}));
  EXPECT_EQ(protocol.lines, std::vector<std::string>{"Доступен новый эпизод"});
}

TEST_F(EpisodeUnlockTest, AWrongPasswordAsksToTellTheDevelopers) {
  archive("another password");
  playing(0, 7);
  // Saying yes leads to the mail link. The recording view does not report the link as opened
  // unless urlOpens is set, so the message with the address must follow.
  view.answerYes = true;
  OpenNextEpisode(*g);
  EXPECT_FALSE(present("2.txt"));
  EXPECT_FALSE(present("Episodes"));
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{
                "AskYesNo [] error Не удаётся распаковать новый эпизод. Написать об этом "
                "разработчикам?",
                "OpenUrl mailto:" + g->settings.ContactAddress,
                "ShowMessage [] information Почтовый клиент не запускается. Отправьте письмо по "
                "адресу " +
                    g->settings.ContactAddress + " вручную."}));
  EXPECT_TRUE(protocol.lines.empty());
}

// A full disk is no fault of the game's: the player is told there is no room, the developers
// are not offered a letter, and nothing of the episode is left half unpacked.
TEST_F(EpisodeUnlockTest, AFullDiskIsToldAsNoRoomAndLeavesTheFolderAsItWas) {
  archive();
  playing(0, 7);
  view.answerYes = true;
  {
    // The limit lasts for this block, so the check of the folder and the second attempt below run
    // without it.
    const test::FileSizeLimit full(3);
    OpenNextEpisode(*g);
  }
  // The answer is set to yes, yet no question may appear: a lack of room takes another path than a
  // wrong password.
  EXPECT_EQ(view.calls, std::vector<std::string>{
                            "ShowMessage [] exclamation Не удаётся распаковать новый эпизод в "
                            "папку Vesk: на диске нет места. Освободите место на диске: игра "
                            "попробует снова после следующей победы."});
  EXPECT_FALSE(present("2.txt"));
  EXPECT_FALSE(present("Episodes"));
  // The archive "e" has no extension and the statistics end in ".stat"; a leftover of the
  // unpacking under any other extension fails here.
  for (const auto& entry : std::filesystem::directory_iterator(vesk))
    EXPECT_EQ(entry.path().extension(), entry.path().filename() == "e" ? "" : ".stat")
        << entry.path();
  // With room again, the next win unpacks it.
  view.calls.clear();
  // The seven wins are still in the statistics, so calling again is enough for a new attempt.
  OpenNextEpisode(*g);
  EXPECT_TRUE(present("2.txt"));
}

TEST_F(EpisodeUnlockTest, AMailProgramThatStartsNeedsNoMessage) {
  archive("another password");
  playing(0, 7);
  view.answerYes = true;
  view.urlOpens = true;
  OpenNextEpisode(*g);
  EXPECT_EQ(view.callsStartingWith("OpenUrl"),
            std::vector<std::string>{"OpenUrl mailto:" + g->settings.ContactAddress});
  EXPECT_TRUE(view.callsStartingWith("ShowMessage").empty());
}

TEST_F(EpisodeUnlockTest, AMissingArchiveOrOneWithoutTheEpisodeIsNoNewEpisode) {
  playing(3, 7);  // the archive would need to hold "5.*"
  OpenNextEpisode(*g);
  EXPECT_EQ(view.callsStartingWith("AskYesNo").size(), 1u);
  EXPECT_TRUE(view.callsStartingWith("OpenUrl").empty());  // the player said No
  // The archive now exists but lacks the episode, which must lead to the same question. The view
  // keeps its calls from the first attempt, so the count rises from 1 to 2.
  archive();
  playing(5, 7);  // "7.*" is not in the archive
  OpenNextEpisode(*g);
  EXPECT_EQ(view.callsStartingWith("AskYesNo").size(), 2u);
  EXPECT_TRUE(view.callsStartingWith("ShowMessage").empty());
  EXPECT_TRUE(protocol.lines.empty());
}

TEST_F(EpisodeUnlockTest, NothingHappensWithoutEnoughWinsOrWhenTheNextEpisodeIsOpen) {
  archive();
  // Six wins are one short of the seven needed.
  playing(0, 6);
  OpenNextEpisode(*g);
  EXPECT_FALSE(present("2.txt"));

  playing(1, 7);
  writeFile(vesk / "3.txt", "mine");
  writeFile(vesk / "3.bxs", "mine");
  // With the archive gone, any attempt to unpack would ask the player a question, so the empty
  // list of calls at the end shows that no attempt was made.
  std::filesystem::remove(vesk / "e");  // not even looked at
  OpenNextEpisode(*g);
  EXPECT_EQ(readFile(vesk / "3.txt"), "mine");

  playing(6, 7);  // the last episode has no next one
  OpenNextEpisode(*g);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(protocol.lines.empty());
}

TEST_F(EpisodeUnlockTest, OnlyRegularFilesMakeAnEpisodeOpen) {
  // A folder that bears the name of the text file must not pass for it, even with the situation
  // file in place.
  std::filesystem::create_directories(vesk / "2.txt");
  writeFile(vesk / "2.bxs", "x");
  EXPECT_FALSE(EpisodeIsOpen(*g, 1));
  std::filesystem::remove(vesk / "2.txt");
  writeFile(vesk / "2.txt", "x");
  EXPECT_TRUE(EpisodeIsOpen(*g, 1));
  // An index past the last episode gives false rather than an error.
  EXPECT_FALSE(EpisodeIsOpen(*g, 7));
}

TEST_F(EpisodeUnlockTest, TheSeventhWinRecordedOpensTheNextEpisode) {
  archive();
  // Six wins are on file; the start "S" and the victory "V" recorded below make the seventh.
  playing(1, 6);
  g->setRandom(std::make_unique<test::ScriptedRandom>(std::vector<double>{0.1}));
  RecordResult(*g, "S");
  RecordResult(*g, "V");
  EXPECT_TRUE(EpisodeIsOpen(*g, 2));
  EXPECT_EQ(protocol.lines, (std::vector<std::string>{"Победа", "Доступен новый эпизод"}));

  // A defeat never unpacks anything.
  std::filesystem::remove(vesk / "3.txt");
  // Removing the text closed the episode again and seven wins are still on file, so an attempt to
  // unpack would bring 3.txt back.
  RecordResult(*g, "D");
  EXPECT_FALSE(present("3.txt"));
}

}  // namespace
}  // namespace tv
