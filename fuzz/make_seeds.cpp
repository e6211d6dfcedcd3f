// Writes the seed corpora of the fuzz targets from the game's own generated data: the episode
// situations (unpacked from the shipped archive), the same with values no editor writes,
// snapshots of their fights part-way, the
// statistics files that headless fights of every episode write, settings files, small episode
// archives, command lines, the shipped personages (and a few written by hand, as a player might)
// and every episode's intro text.
//
// usage: make_seeds GAME_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SituationFields.h"
#include "battle/FightFlow.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Random.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "files/ZipArchive.h"
#include "situations/EpisodeUnlock.h"
#include "situations/GameStart.h"
#include "situations/HeadlessFight.h"
#include "situations/SilentView.h"
#include "situations/SituationFile.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Fights of a dozen computer turns at most.
class ShortFights : public SilentView {
 public:
  ShortFights() : SilentView(12) {}
};

void seed(const fs::path& folder, const std::string& name, std::string_view bytes) {
  fs::create_directories(folder);
  fuzz::writeBytes(folder / name, bytes);
}

std::string withEpisode(Long episode, std::string_view bytes) {
  return std::string(1, static_cast<char>(episode)) + std::string(bytes);
}

// The situation with values no editor writes, one kind of field at a time.
enum class Odd { Corners, State, Personage, Current };

std::string oddVariant(std::string bytes, Odd kind) {
  using namespace fuzz;
  const std::size_t records = (bytes.size() - SituationHeaderSize) / FighterRecordSize;
  for (std::size_t i = 0; i < records; ++i) {
    auto* record = reinterpret_cast<unsigned char*>(bytes.data() + SituationHeaderSize +
                                                    FighterRecordSize * i);
    const auto fill = [&](const auto& fields, const auto& values) {
      for (std::size_t j = 0; j < fields.size(); ++j) {
        put(record + fields[j], values[(i + j) % values.size()]);
      }
    };
    switch (kind) {
      case Odd::Corners:  // every fighter at a corner of the Long range
        put(record + XField, i % 2 == 0 ? LongMax : LongMin);
        put(record + YField, i / 2 % 2 == 0 ? LongMax : LongMin);
        break;
      case Odd::State:
        fill(StateLongs, OddLongs);
        break;
      case Odd::Personage:
        fill(PersonageLongs, OddLongs);
        break;
      case Odd::Current:
        fill(Doubles, OddDoubles);
        break;
    }
  }
  return bytes;
}

// The situation after a dozen computer turns of its fight: hurt, tired, lying fighters.
std::string partWay(const fs::path& situation, Long episode, const fs::path& scratch) {
  auto game = std::make_unique<Game>();
  Game& g = *game;
  InitialiseGame(g, StartupOptions{.SoundOn = false});
  g.setRandom(std::make_unique<SeededRandom>(static_cast<std::uint64_t>(episode) + 1));
  ShortFights view;
  g.setView(&view);
  g.Files.ProgramFolder = scratch;
  g.Files.CurrentFolder = scratch;
  g.Episode = episode;
  g.LiveOutput = true;
  if (!ReadSituation(g, situation)) return {};
  for (Long n = 1; n <= g.FighterCount; ++n) g.F(n).Human = False;
  g.Busy = false;
  StartStopToggle(g);
  const fs::path out = scratch / "part-way.bxs";
  if (!WriteSituation(g, out)) return {};
  return fuzz::readBytes(out);
}

}  // namespace
}  // namespace tv

int main(int argc, char** argv) {
  using namespace tv;
  if (argc != 3) {
    std::cerr << "usage: make_seeds GAME_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  // The game's procedures resolve relative names against their own current folder.
  const fs::path game = fs::absolute(argv[1]);
  const fs::path out = fs::absolute(argv[2]);
  const fs::path scratch = out / "scratch";
  fuzz::emptyFolder(scratch / "Vesk");
  const std::string password = Settings{}.ArchivePassword;

  // Every episode's files, as unpacking the archive one episode after the other would give them.
  const fs::path episodes = scratch / "episodes";
  fuzz::emptyFolder(episodes);
  if (!ExtractZipFlat(game / "Vesk" / EpisodeArchiveName, password, episodes,
                      [](const std::string&) { return true; })) {
    std::cerr << "make_seeds: cannot unpack " << (game / "Vesk" / EpisodeArchiveName) << "\n";
    return 1;
  }
  fs::copy_file(game / "Vesk" / "1.bxs", episodes / "1.bxs", fs::copy_options::skip_existing);
  fs::copy_file(game / "Vesk" / "1.txt", episodes / "1.txt", fs::copy_options::skip_existing);

  for (Long e = 0; e < EpisodeCount; ++e) {
    const std::string id(EpisodeIds[static_cast<std::size_t>(e)]);
    const fs::path situation = episodes / (id + ".bxs");
    const std::string bytes = fuzz::readBytes(situation);
    seed(out / "situation", id, withEpisode(e, bytes));
    seed(out / "situation", id + "-part-way", withEpisode(e, partWay(situation, e, scratch)));
    // The next episode's rules over this episode's fighters.
    seed(out / "situation", id + "-next", withEpisode((e + 1) % EpisodeCount, bytes));
    const std::pair<Odd, const char*> odd[] = {{Odd::Corners, "corners"},
                                               {Odd::State, "odd-state"},
                                               {Odd::Personage, "odd-personage"},
                                               {Odd::Current, "odd-current"}};
    for (const auto& [kind, name] : odd) {
      seed(out / "situation", id + "-" + name, withEpisode(e, oddVariant(bytes, kind)));
    }

    // What thirteen headless fights of the episode leave in its statistics file.
    HeadlessRunOptions fights;
    fights.situation = situation;
    fights.episode = e;
    fights.fights = 13;
    fights.turnLimit = 200;
    fights.keepProtocol = false;
    fights.gameFolder = scratch;
    if (RunHeadlessFights(fights).ok) {
      seed(out / "statistics", id,
           withEpisode(e, fuzz::readBytes(scratch / "Vesk" / (id + ".stat"))));
    }
  }

  const Settings defaults;
  seed(out / "settings", "defaults",
       "[Taliveria]\r\nContactAddress=" + defaults.ContactAddress + "\r\nVideoAddress=" +
           defaults.VideoAddress + "\r\nArchivePassword=\"" + defaults.ArchivePassword + "\"\r\n");
  seed(out / "settings", "sections",
       "; written by hand\r\n[Other]\r\nVideoTitle=x\r\n[taliveria]\r\n  videotitle = "
       "\"\xC2\xE8\xE4\xE5\xEE \"\r\n"
       "# comment\r\nContactAddress\r\n=\r\n");

  // Small archives of the next episode's files: with the game's password, with another one, and
  // a plain zip.
  std::vector<std::pair<std::string, std::string>> entries;
  for (const char* name : {"Episodes", "2.txt", "2.bxs", "3.txt", "../2.txt"}) {
    const fs::path file = episodes / fs::path(name).filename();
    if (fs::exists(file)) entries.emplace_back(name, fuzz::readBytes(file));
  }
  const fs::path zip = scratch / "e";
  if (WriteEncryptedZip(zip, entries, password))
    seed(out / "archive", "episode-2", fuzz::readBytes(zip));
  if (WriteEncryptedZip(zip, entries, "not the password")) {
    seed(out / "archive", "other-password", fuzz::readBytes(zip));
  }
  fs::remove(zip);
  if (AddFileToZip(zip, episodes / "2.txt")) seed(out / "archive", "plain", fuzz::readBytes(zip));

  // The personages the game ships, and the same lines as a player might have edited them.
  for (const auto& entry : fs::directory_iterator(game / "Personages")) {
    if (entry.path().extension() != ".bxp") continue;
    const std::string bytes = fuzz::readBytes(entry.path());
    const std::string name = entry.path().stem().string();
    seed(out / "personage", name, bytes);
    std::string lfOnly;
    for (const char c : bytes)
      if (c != '\r') lfOnly += c;
    seed(out / "personage", name + "-lf", lfOnly);
  }
  seed(out / "personage", "attack-only", "BaseAttack=6\r\n");
  seed(out / "personage", "quoted",
       "\"Name=A, B\",Sex=1\r\n  AgeYears=7 years\r\nDress=0\r\nHeight=180.5\r\n"
       "EndPersonage=OK\r\nBaseHits=99\r\n");
  seed(out / "personage", "bad-midway",
       "Name=Tall\r\nSex=1\r\nBaseHits=12\r\nHeight=300\r\nWeight=80\r\n");

  // Every episode's intro text, as unpacked.
  for (Long e = 0; e < EpisodeCount; ++e) {
    const std::string id(EpisodeIds[static_cast<std::size_t>(e)]);
    const fs::path intro = episodes / (id + ".txt");
    if (fs::exists(intro)) seed(out / "intro_text", id, fuzz::readBytes(intro));
  }
  seed(out / "intro_text", "mixed-ends", "one\rtwo\nthree\r\n&\r\r\n\n&last");

  for (const char* line : {"", "-f", "-f75 -s", "-w -h", "-r -s -f60", "-f  -w", "-fx -r"}) {
    seed(out / "command_line", "line-" + std::to_string(fuzz::hashOf(line)), line);
  }
  fs::remove_all(scratch);
  return 0;
}
