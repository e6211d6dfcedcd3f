/*
 * Finds the program file, the folder with the game's data and, where needed, a folder for the
 * player's own files. The data folder is recognised by a subfolder it contains. ChoosePlayerFolder
 * leaves PlayerFolder empty when the game can write beside the program; otherwise it takes a place
 * from the environment, makes it and reports trouble as text. The environment and the write test
 * are passed in, so a caller can substitute both.
 */
#include "core/GameFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tv {

namespace {

constexpr const char* MarkerFolder = "Master.dat";

bool holdsGameData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / MarkerFolder, error);
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // This compares the folders themselves, so two links to one folder match. It fails when a path
  // is missing, and then the normalised text decides.
  const bool same = std::filesystem::equivalent(a, b, error);
  return error ? a.lexically_normal() == b.lexically_normal() : same;
}

std::optional<std::filesystem::path> absoluteVariable(const EnvironmentLookup& environment,
                                                      const std::string& name) {
  const std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  const std::filesystem::path path(*value);
  // A relative value counts as unset, since its meaning would change with the current directory.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path ProgramFile(const char* argv0) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
  // readlink cuts a long path without an error, so a result that fills all 4096 bytes may be
  // incomplete and is refused.
  if (length > 0 && static_cast<std::size_t>(length) < target.size()) {
    target.resize(static_cast<std::size_t>(length));
    return target;
  }
  std::error_code error;
  return std::filesystem::absolute(argv0 ? argv0 : "", error);
}

EnvironmentLookup ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

bool FolderIsWritable(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path FindGameFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedData) {
  if (holdsGameData(programFolder)) return programFolder;
  const std::filesystem::path installed = (programFolder / installedData).lexically_normal();
  if (!installedData.empty() && holdsGameData(installed)) return installed;
  // With the data in neither place the caller still gets a path, which is no proof that the data
  // is there.
  return programFolder;
}

std::optional<std::filesystem::path> PlayerFolderLocation(const EnvironmentLookup& environment) {
  if (const auto dataHome = absoluteVariable(environment, "XDG_DATA_HOME")) {
    return *dataHome / PlayerFolderName;
  }
  if (const auto home = absoluteVariable(environment, "HOME")) {
    return *home / ".local" / "share" / PlayerFolderName;
  }
  return std::nullopt;
}

PlayerFolderChoice ChoosePlayerFolder(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& gameFolder,
                                      const EnvironmentLookup& environment,
                                      const WritableTest& writable) {
  PlayerFolderChoice choice;
  // Data kept apart from the program leads to a player's folder even when that data is writable.
  if (sameFolder(programFolder, gameFolder) && writable(gameFolder)) return choice;

  const std::optional<std::filesystem::path> location = PlayerFolderLocation(environment);
  if (!location) {
    choice.Problem =
        "Не найдена папка игрока: не заданы ни XDG_DATA_HOME, ни HOME. Статистика боёв, журналы "
        "и открытые эпизоды сохраняться не будут.";
    return choice;
  }
  choice.PlayerFolder = *location;
  std::error_code error;
  std::filesystem::create_directories(*location, error);
  // The state on disk decides, not the error of the creation. On failure PlayerFolder stays set
  // beside Problem.
  if (!std::filesystem::is_directory(*location, error) || !writable(*location)) {
    choice.Problem = "Не удаётся создать папку игрока " + location->string() +
                     ". Статистика боёв, журналы и открытые эпизоды сохраняться не будут.";
  }
  return choice;
}

}  // namespace tv
