#pragma once
// Where one game reads and writes its files: the game folder, the player's folder and the
// current folder relative names resolve against, with the rules that choose between them. The
// file procedures of every layer own it; the start of the program (or of a headless fight) sets
// the folders, and the chooser, the statistics records and the snapshot change the current one.
#include <filesystem>
#include <string>
#include <vector>

namespace tv {

struct GameFiles {
  // The game folder: the data tree that came with the program, beside it in the build folder
  // and in its own data folder once installed (core/GameFolders.h). The player's own folder, laid
  // out like the game folder, where the game writes when the game folder cannot be written;
  // empty when the game writes into the game folder. And the folder relative names resolve
  // against (the chooser, the statistics records and the snapshot change it); the game keeps it
  // on the side it writes to.
  std::filesystem::path ProgramFolder;
  std::filesystem::path PlayerFolder;
  std::filesystem::path CurrentFolder;
  // The program's own file name without extension, for the messages that name it.
  std::string ProgramName = "taliveria";
  // The fight's log and its statistics records go to their files. Only a headless fight whose
  // files nobody reads turns this off: it plays and tells exactly the same, touching no file.
  bool keepsFightFiles = true;

  // A file of the data that came with the program and that the game never writes (pictures,
  // sounds), relative to the game folder with '/' separators.
  std::filesystem::path programPath(const std::string& relative) const {
    return ProgramFolder / relative;
  }

  // The folder the game writes into: the player's folder when there is one, else the game
  // folder.
  const std::filesystem::path& writableFolder() const {
    return PlayerFolder.empty() ? ProgramFolder : PlayerFolder;
  }
  // Where a file of the game tree is written, and where it is read from: the player's copy
  // when there is one, else the game folder's.
  std::filesystem::path writePath(const std::string& relative) const {
    return writableFolder() / relative;
  }
  std::filesystem::path readPath(const std::string& relative) const {
    return readable(ProgramFolder / relative);
  }
  // The places a path may be read from, the player's first: a path inside the player's folder
  // or the game folder stands for one file of the game tree, kept in either. Any other path,
  // and every path of a game without a player's folder, is its only place.
  std::vector<std::filesystem::path> readPlaces(const std::filesystem::path& path) const;
  // The first of the places that exists; the path itself when none does.
  std::filesystem::path readable(const std::filesystem::path& path) const;
  // A folder of the game tree on the side the game writes to, made in the player's folder when
  // it is not there yet (the game folder's own folders are left as they are).
  std::filesystem::path writeFolder(const std::string& relative) const;
  // Makes the folder of the game tree on the side the game writes to, when it is missing. A game
  // folder deleted while the game runs is not made again, nor anything at its old place; the
  // player's folder is, when the folder it lies in is still there. False when the folder is not
  // there afterwards. An empty name stands for the folder the game writes to itself.
  bool makeWriteFolder(const std::string& relative) const;
  // Makes that folder current. Reads there still find the installed files (resolveForReading).
  void enterFolder(const std::string& relative) { CurrentFolder = writeFolder(relative); }

  // A path as the game's file procedures see it: relative names resolve against CurrentFolder.
  // Writes use it as it is; reads look for the file in the player's folder first.
  std::filesystem::path resolve(const std::filesystem::path& name) const {
    return name.is_absolute() ? name : CurrentFolder / name;
  }
  std::filesystem::path resolveForReading(const std::filesystem::path& name) const {
    return readable(resolve(name));
  }
};

}  // namespace tv
