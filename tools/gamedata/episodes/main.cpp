// Builds the episodes of the shipped game from content/: the situation and intro text of every
// episode, the sample personages, and the archive that holds the episodes still to be earned.
//
//   taliveria_episodes (--locked | --open-all) --content DIR --game DIR --staging DIR
//                      --stamp FILE --depfile FILE
//
// Its working files (the situations and the archive before shipping) go beside the stamp.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EpisodeSource.h"
#include "EpisodeStart.h"
#include "OutputFiles.h"
#include "PersonageSource.h"
#include "SourceText.h"
#include "core/EpisodeTables.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "files/ZipArchive.h"
#include "situations/SituationFile.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  bool openAll = false;
  fs::path content, game, staging, stamp, depfile;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  bool modeGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto next = [&]() -> fs::path {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--locked" || arg == "--open-all") {
      o.openAll = arg == "--open-all";
      modeGiven = true;
    } else if (arg == "--content")
      o.content = next();
    else if (arg == "--game")
      o.game = next();
    else if (arg == "--staging")
      o.staging = next();
    else if (arg == "--stamp")
      o.stamp = next();
    else if (arg == "--depfile")
      o.depfile = next();
    else
      throw std::runtime_error("unknown argument " + arg);
  }
  if (!modeGiven || o.content.empty() || o.game.empty() || o.stamp.empty()) {
    throw std::runtime_error(
        "usage: --locked|--open-all --content DIR --game DIR "
        "--staging DIR --stamp FILE [--depfile FILE]");
  }
  return o;
}

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The loader shows one message box per part; fewer than three says too little, more than six
// tires the player before the fight.
void checkIntroParts(const fs::path& file, const std::string& text) {
  std::size_t parts = std::count(text.begin(), text.end(), '&') + 1;
  if (parts < 3 || parts > 6) {
    episodes::fail(file, 0, "has " + std::to_string(parts) + " parts; an intro has 3 to 6");
  }
}

using Entries = std::vector<std::pair<std::string, std::string>>;

class Build {
 public:
  explicit Build(Options options) : m_o(std::move(options)) {}

  void run() {
    readPersonages();
    for (tv::Long i = 0; i < tv::EpisodeCount; ++i) buildEpisode(i);
    std::string episodesItem = gameText(m_o.content / "Episodes.txt");
    addLocked("Episodes", episodesItem);
    // The folder itself too: its time changes when a generator adds or drops a file.
    std::error_code ec;
    if (fs::is_directory(m_o.staging, ec)) m_inputs.push_back(m_o.staging);
    for (const fs::path& staged : filesIn(m_o.staging, "")) {
      m_inputs.push_back(staged);
      addLocked(staged.filename().string(), episodes::readBinary(staged));
    }
    shipVesk();
    writeArchive();
    if (!m_o.depfile.empty()) episodes::writeDepfile(m_o.depfile, m_o.stamp, m_inputs);
    touchStamp();
  }

 private:
  fs::path vesk() const { return m_o.game / "Vesk"; }

  // The stamp's time tells the build that this run is newer than its inputs.
  void touchStamp() { std::ofstream(m_o.stamp, std::ios::trunc) << "episodes built\n"; }

  std::string gameText(const fs::path& source) {
    m_inputs.push_back(source);
    return episodes::toGameText(source, episodes::readSource(source));
  }

  void readPersonages() {
    for (const fs::path& file : filesIn(m_o.content / "personages", ".txt")) {
      m_inputs.push_back(file);
      episodes::Personage p = episodes::readPersonage(file);
      episodes::writeIfChanged(m_o.game / "Personages" / (file.stem().string() + ".bxp"),
                               episodes::toGameText(file, p.utf8Text));
      m_personages.emplace(file.stem().string(), std::move(p));
    }
  }

  void buildEpisode(tv::Long index) {
    const std::string id(tv::EpisodeIds[index]);
    fs::path source = m_o.content / "episodes" / (id + ".txt");
    m_inputs.push_back(source);
    episodes::EpisodeSource episode = episodes::readEpisode(source);
    auto g = std::make_unique<tv::Game>();
    episodes::buildEpisodeStart(*g, episode, m_personages, tv::EpisodeNumbers[index]);

    fs::path situation = m_o.stamp.parent_path() / "episodes" / (id + ".bxs");
    fs::create_directories(situation.parent_path());
    if (!tv::WriteSituation(*g, situation)) {
      throw std::runtime_error(situation.string() + ": cannot be written");
    }
    fs::path introSource = m_o.content / "intro" / (id + ".txt");
    std::string intro = gameText(introSource);
    checkIntroParts(introSource, intro);

    std::string bxs = episodes::readBinary(situation);
    if (index == 0) {
      m_open.emplace_back(id + ".bxs", bxs);
      m_open.emplace_back(id + ".txt", intro);
    } else {
      addLocked(id + ".bxs", bxs);
      addLocked(id + ".txt", intro);
    }
  }

  void addLocked(const std::string& name, std::string bytes) {
    m_locked.emplace_back(name, std::move(bytes));
  }

  void shipVesk() {
    for (const auto& [name, bytes] : m_open) episodes::writeIfChanged(vesk() / name, bytes);
    for (const auto& [name, bytes] : m_locked) {
      if (m_o.openAll) {
        episodes::writeIfChanged(vesk() / name, bytes);
      } else {
        // Left over from a build that shipped everything open; a locked episode must wait for
        // its archive.
        std::error_code ec;
        fs::remove(vesk() / name, ec);
      }
    }
  }

  // The archive is built beside the stamp and shipped only when its bytes change, so a rebuild
  // leaves the shipped archive and its time untouched.
  void writeArchive() {
    Entries sorted = m_locked;
    std::sort(sorted.begin(), sorted.end());
    const fs::path built = m_o.stamp.parent_path() / "episodes" / "e";
    fs::create_directories(built.parent_path());
    if (!tv::WriteEncryptedZip(built, sorted, tv::Settings{}.ArchivePassword)) {
      throw std::runtime_error(built.string() + ": cannot be written");
    }
    episodes::writeIfChanged(vesk() / "e", episodes::readBinary(built));
  }

  Options m_o;
  std::map<std::string, episodes::Personage> m_personages;
  Entries m_open;
  Entries m_locked;
  std::vector<fs::path> m_inputs;
};

}  // namespace

int main(int argc, char** argv) {
  try {
    Build(parseOptions(argc, argv)).run();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "taliveria_episodes: " << e.what() << "\n";
    return 1;
  }
}
