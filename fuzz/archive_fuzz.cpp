// The episode archive (Vesk/e), unpacked when an episode has been earned.
//
// Input: the bytes of the archive. It is unpacked with the game's password into a situations
// folder that already holds the open episode's files. What must hold:
// - nothing is written outside the situations folder, whatever the entry names say;
// - all or nothing: when unpacking fails the folder is exactly as it was, and when it succeeds
//   only files of entries the filter chose are new or changed (so no temporary file is left).
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "core/Settings.h"
#include "files/ZipArchive.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The files of a folder tree with their bytes, by path relative to the tree's root.
std::map<fs::path, std::string> contentOf(const fs::path& root) {
  std::map<fs::path, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path relative = fs::relative(entry.path(), root);
    files[relative] = entry.is_regular_file() ? fuzz::readBytes(entry.path()) : "<not a file>";
  }
  return files;
}

bool chosen(const std::string& base) {
  return base == "Episodes" || base.rfind("2.", 0) == 0;
}

struct Layout {
  fuzz::ProcessFolder root{"archive"};
  fs::path vesk = root.path() / "Vesk";
  fs::path beside = root.path() / "FightLogs";
};

Layout& layout() {
  static Layout l;
  return l;
}

}  // namespace
}  // namespace tv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  Layout& l = layout();
  fuzz::emptyFolder(l.vesk);
  fuzz::emptyFolder(l.beside);
  fuzz::writeBytes(l.vesk / "e", fuzz::bytesOf(data, size));
  fuzz::writeBytes(l.vesk / "1.txt", "the open episode");
  fuzz::writeBytes(l.vesk / "2.txt", "an older copy of the next one");
  fuzz::writeBytes(l.vesk / "Episodes", "1");
  fuzz::writeBytes(l.beside / "1_Fight.txt", "a fight log");
  const auto before = contentOf(l.root.path());

  const bool unpacked = ExtractZipFlat(l.vesk / "e", Settings{}.ArchivePassword, l.vesk, chosen);

  const auto after = contentOf(l.root.path());
  if (!unpacked) {
    // Temporary files included: a failure removes its own.
    fuzz::require(after == before, "a failed unpacking changed the folders");
    return 0;
  }
  // The files the archive may bring: the base names of its chosen entries. Anything else new,
  // a temporary file left behind included, is a fault.
  std::set<fs::path> entries;
  for (const std::string& name : ListZipEntries(l.vesk / "e")) {
    const std::string base = name.substr(name.find_last_of("/\\") + 1);
    if (chosen(base)) entries.insert(fs::path("Vesk") / base);
  }
  for (const auto& [path, bytes] : after) {
    const auto old = before.find(path);
    if (old != before.end() && old->second == bytes) continue;
    fuzz::require(path.parent_path() == "Vesk", "unpacking wrote outside the situations folder");
    fuzz::require(entries.count(path) == 1, "unpacking wrote a file it was not asked for");
  }
  for (const auto& [path, bytes] : before) {
    fuzz::require(after.count(path) == 1, "unpacking removed a file");
  }
  return 0;
}
