/*
 * Maps a path to the places where one file of the game tree may lie, the player's folder before
 * the game folder. Reads take the first place that exists; writes go to one side, whose folders
 * are made on demand.
 */
#include "core/GameFiles.h"

#include <optional>
#include <system_error>

namespace tv {

namespace {

// The path of `path` below `folder`, or nothing when it lies elsewhere.
std::optional<std::filesystem::path> inside(const std::filesystem::path& path,
                                            const std::filesystem::path& folder) {
  const std::filesystem::path relative =
      path.lexically_normal().lexically_relative(folder.lexically_normal());
  // The comparison is on the text alone, without following links. A path outside starts with "..":
  // /a/c against /a/b gives ../c.
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

}  // namespace

std::vector<std::filesystem::path> GameFiles::readPlaces(const std::filesystem::path& path) const {
  if (PlayerFolder.empty()) return {path};
  std::optional<std::filesystem::path> relative = inside(path, PlayerFolder);
  if (!relative) relative = inside(path, ProgramFolder);
  if (!relative) return {path};
  // The folder itself comes out as ".", which would leave a trailing "/." if joined.
  if (*relative == ".") return {PlayerFolder, ProgramFolder};
  return {PlayerFolder / *relative, ProgramFolder / *relative};
}

std::filesystem::path GameFiles::readable(const std::filesystem::path& path) const {
  std::error_code error;
  for (const std::filesystem::path& place : readPlaces(path)) {
    if (std::filesystem::exists(place, error)) return place;
  }
  return path;
}

std::filesystem::path GameFiles::writeFolder(const std::string& relative) const {
  if (!PlayerFolder.empty()) makeWriteFolder(relative);
  return writePath(relative);
}

bool GameFiles::makeWriteFolder(const std::string& relative) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = relative.empty() ? writableFolder() : writePath(relative);
  if (fs::is_directory(folder, error)) return true;
  if (!fs::is_directory(writableFolder(), error)) {
    // Stop here, because create_directories below would otherwise rebuild the missing root
    // together with its parents.
    if (PlayerFolder.empty() || !fs::is_directory(PlayerFolder.parent_path(), error)) return false;
    fs::create_directory(PlayerFolder, error);
  }
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

}  // namespace tv
