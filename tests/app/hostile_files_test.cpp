// Every reader of a file from outside the program, given what cannot be read to its end: a pipe
// nobody writes to, /dev/zero, a file of three gigabytes, a folder. Each returns at once, takes
// nothing of it, and where it has words for the player names the reason.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/DataFiles.h"
#include "core/Preferences.h"
#include "core/Settings.h"
#include "editor/PersonageFile.h"
#include "files/ZipArchive.h"
#include "situations/FightTally.h"
#include "situations/LoadSituation.h"
#include "situations/SituationFile.h"
#include "situations/Statistics.h"
#include "support/HostileFiles.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::Hostile;

// What became of the file: whether the reader dealt with it as it must (refused it, or, for a
// huge file that is still a file, appended to it), and the reason it gives the player (empty for
// a reader without words).
struct Reading {
  bool handled = false;
  std::string told;
};

struct Reader {
  const char* name;
  const char* file;  // relative to the game folder
  std::function<Reading(Game&, const fs::path&)> read;
  // A reader that reads the whole file refuses a huge one by its size and says so; the others
  // read only the start or the end they need and find no data there.
  bool wholeFile;
};

std::string told(FileRefusal refusal, std::size_t limit = 0) {
  return RefusalText(refusal, limit);
}

const Reader Readers[] = {
    {"Settings", "Taliveria.ini",
     [](Game&, const fs::path& p) {
       const SettingsRead read = ReadSettings(p);
       return Reading{
           !read.problem.empty() && read.settings.ContactAddress == Settings{}.ContactAddress,
           read.problem};
     },
     true},
    {"Preferences", "Taliveria.ini",
     [](Game&, const fs::path& p) {
       return Reading{LoadPreferences(p) == Preferences{}, ""};
     },
     false},
    {"Intro", "Vesk/1.txt",
     [](Game&, const fs::path& p) {
       const IntroRead read = ReadIntro(p);
       return Reading{read.text.empty() && read.refusal != FileRefusal::None,
                      told(read.refusal, IntroFileLimit)};
     },
     true},
    {"Situation", "Vesk/1.bxs",
     [](Game& g, const fs::path& p) {
       FileRefusal refusal = FileRefusal::None;
       const bool read = ReadSituation(g, p, &refusal);
       return Reading{!read && g.FighterCount == 0, told(refusal)};
     },
     false},
    {"Statistics", "Vesk/1.stat",
     [](Game& g, const fs::path& p) {
       Long starts = 0, wins = 0, draws = 0, defeats = 0;
       std::string summary = "unchanged";
       const bool verdict = SummariseStatistics(g, p, starts, wins, draws, defeats, summary);
       return Reading{!verdict && starts + wins + draws + defeats == 0, ""};
     },
     false},
    {"StatisticsAppend", "Vesk/1.stat",
     [](Game&, const fs::path& p) {
       std::string reason;
       const bool appended = AppendStatRecord(p, "S1", reason);
       // A huge file is a file: the record is appended to it.
       return Reading{!appended || fs::file_size(p) > 1000, reason};
     },
     false},
    {"Personage", "Personages/x.bxp",
     [](Game&, const fs::path& p) {
       PersonageForm values;
       const EditorOutcome outcome = LoadPersonageFile(p, values);
       return Reading{!outcome && values == PersonageForm{}, outcome.Message};
     },
     true},
    {"EpisodeArchive", "Vesk/e",
     [](Game&, const fs::path& p) {
       const bool unpacked =
           ExtractZipFlat(p, "password", p.parent_path(), [](const std::string&) { return true; });
       return Reading{!unpacked, ""};
     },
     false},
    {"SnapshotArchive", "FightLogs/1_Fight.zip",
     [](Game&, const fs::path& p) {
       test::writeFile(p.parent_path() / "1_Fight.bxs", "snapshot");
       return Reading{!AddFileToZip(p, p.parent_path() / "1_Fight.bxs"), ""};
     },
     false},
    {"SoundFont", "font.sf2",
     [](Game&, const fs::path& p) {
       return Reading{SoundFontProblem(p) != FileRefusal::None, ""};
     },
     false},
    {"Picture", "Master.dat/Target.ico",
     [](Game&, const fs::path& p) {
       const FileBytes read = ReadDataFile(p, PictureFileLimit);
       return Reading{!read, told(read.refusal, PictureFileLimit)};
     },
     true},
    {"Sound", "Sounds/misc/LevelUp.wav",
     [](Game&, const fs::path& p) {
       const FileBytes read = ReadDataFile(p, SoundFileLimit);
       return Reading{!read, told(read.refusal, SoundFileLimit)};
     },
     true},
    {"ShardTallies", "shard.json",
     [](Game&, const fs::path& p) {
       std::vector<FightTally> tallies;
       std::string error;
       return Reading{!ReadTallyFile(p, tallies, error) && tallies.empty() &&
                          error.find(p.filename().string()) != std::string::npos,
                      ""};
     },
     false},
    {"SituationDigest", "Vesk/1.bxs",
     [](Game&, const fs::path& p) {
       // A huge file is a file: its start is what a fight reads, and the digest is of that.
       return Reading{SituationDigest(p).empty() || fs::is_regular_file(p), ""};
     },
     false},
    {"Music", "Vesk/1.mid",
     [](Game&, const fs::path& p) {
       const FileBytes read = ReadDataFile(p, MusicFileLimit);
       return Reading{!read, told(read.refusal, MusicFileLimit)};
     },
     true},
};

// What the reason must say for each kind, where a reader says it.
const char* reasonOf(Hostile kind) {
  switch (kind) {
    case Hostile::Pipe:
    case Hostile::EndlessDevice:
      return "канал или устройство";
    case Hostile::Huge:
      return "слишком большой";
    case Hostile::Folder:
      return "папка";
  }
  return "?";
}

class HostileFiles : public ::testing::TestWithParam<std::tuple<Reader, Hostile>> {};

TEST_P(HostileFiles, AreRefusedAtOnceWithTheirReason) {
  // Named, not bound as a structured pair, so that the lambda below may capture the reader.
  const Reader& reader = std::get<0>(GetParam());
  const Hostile kind = std::get<1>(GetParam());
  test::TestFolder folder;
  auto g = std::make_unique<Game>();
  g->Files.ProgramFolder = folder.path();
  g->Files.CurrentFolder = folder / "Vesk";
  const fs::path path = folder / reader.file;
  test::makeHostile(path, kind);

  Reading reading;
  test::withinDeadline([&] { reading = reader.read(*g, path); }, path);
  EXPECT_TRUE(reading.handled);
  const bool tells = kind != Hostile::Huge || reader.wholeFile;
  if (tells && !reading.told.empty()) {
    EXPECT_NE(reading.told.find(reasonOf(kind)), std::string::npos) << reading.told;
  }
  if (tells && reader.wholeFile) {
    EXPECT_FALSE(reading.told.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(EveryReader, HostileFiles,
                         ::testing::Combine(::testing::ValuesIn(Readers),
                                            ::testing::Values(Hostile::Pipe, Hostile::EndlessDevice,
                                                              Hostile::Huge, Hostile::Folder)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  test::hostileName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tv
