/*
 * Decides whether a name stands for a present file in one folder or in any of the places a game
 * folder is read from; an error counts as absent.
 */
#include "situations/ShownFile.h"

#include <system_error>

namespace tv {

bool IsShownFile(const std::filesystem::path& folder, const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / name, ec);
}

bool IsShownGameFile(const GameFiles& files, const std::filesystem::path& folder,
                     const std::string& name) {
  for (const std::filesystem::path& place : files.readPlaces(folder)) {
    if (IsShownFile(place, name)) return true;
  }
  return false;
}

}  // namespace tv
