#pragma once
// Where the game's files are. The data tree that comes with the program (pictures, sounds,
// episodes, personages, the settings) lies beside the program in its build folder or in a copy
// of it, and in a data folder of its own once the program has been installed. The game writes
// its statistics, logs, snapshots, unpacked episodes and personages into that same tree while it
// may, and otherwise into the player's own folder, laid out like the game folder; the game then
// reads the player's copy of a file first (GameFiles::readPath).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tv {

// The name of the player's folder inside the user's data folder.
inline constexpr const char* PlayerFolderName = "taliveria";

// The program's own file as the system knows it, its path in the file system's bytes whatever
// their encoding (a folder name that is no UTF-8 must not be turned into text on the way);
// argv0 made absolute when the system does not say.
std::filesystem::path ProgramFile(const char* argv0);

// Looks up an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
// The process's own environment.
EnvironmentLookup ProcessEnvironment();

// Whether the program may create and change files in the folder.
using WritableTest = std::function<bool(const std::filesystem::path& folder)>;
bool FolderIsWritable(const std::filesystem::path& folder);

// The game folder of a program in programFolder: that folder when Master.dat is beside the
// program, else the installed data folder (installedData, relative to the program's folder)
// when Master.dat is there, else the program's folder, which the game-folder check refuses.
std::filesystem::path FindGameFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedData);

// $XDG_DATA_HOME/taliveria, or ~/.local/share/taliveria when XDG_DATA_HOME is unset or not an
// absolute path (such a value is to be ignored); nothing when neither gives an absolute path.
std::optional<std::filesystem::path> PlayerFolderLocation(const EnvironmentLookup& environment);

struct PlayerFolderChoice {
  // Empty: the game writes into its own folder.
  std::filesystem::path PlayerFolder;
  // Why the game cannot keep the player's progress, for a message at start; empty when it can.
  std::string Problem;
};

// The game writes into its own folder when that folder is the program's own one and can be
// written; an installed game (its data apart from the program) or a read-only copy writes into
// the player's folder, created here when missing. A player's folder that cannot be made stays
// chosen, so that the installed files are never written even then: the game's writes fail as
// they would in any unwritable folder, and Problem says so.
PlayerFolderChoice ChoosePlayerFolder(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& gameFolder,
                                      const EnvironmentLookup& environment,
                                      const WritableTest& writable = FolderIsWritable);

}  // namespace tv
