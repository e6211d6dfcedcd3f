// Writes the game's sound effects and episode music. Usage:
//   gamedata_audio_generator <game folder> <folder of the locked episodes' files>
// Everything is synthesised from code, so the output is identical on every run.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "EpisodeScores.h"
#include "MidiWriter.h"
#include "Sounds.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

namespace {

bool writeSounds(const fs::path& gameDir, const std::vector<audio::NamedSound>& sounds) {
  for (const audio::NamedSound& sound : sounds) {
    const fs::path path = gameDir / sound.relativePath;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (!audio::writeWav(path, sound.samples)) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}

// The first episode is open from the start, so its music ships in the situations folder; the
// others wait in the staging folder until they are packed into the episode archive.
bool writeMusic(const fs::path& gameDir, const fs::path& lockedDir) {
  const auto scores = audio::episodeScores();
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const fs::path folder = i == 0 ? gameDir / "Vesk" : lockedDir;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path path = folder / (std::to_string(i + 1) + ".mid");
    if (!audio::writeMidi(path, scores[i])) {
      std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <game folder> <locked episodes folder>\n", argv[0]);
    return 2;
  }
  const fs::path gameDir = argv[1];
  const fs::path lockedDir = argv[2];
  const bool ok = writeSounds(gameDir, audio::miscSounds()) &&
                  writeSounds(gameDir, audio::stoneSounds()) &&
                  writeSounds(gameDir, audio::voiceSounds()) && writeMusic(gameDir, lockedDir);
  return ok ? 0 : 1;
}
