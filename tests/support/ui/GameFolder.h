#pragma once
// A program folder for a window test: the pictures and sounds of the built game, linked so that
// nothing is copied, and an empty situations folder. A test that needs a picture missing takes a
// copy of its folder first and removes the file from the copy.
#include <filesystem>
#include <string>

#include "support/TestFolder.h"

namespace tv::test {

class GameFolder {
 public:
  GameFolder() {
    namespace fs = std::filesystem;
    const fs::path built = TALIVERIA_GAME_DIR;
    for (const char* linked : {"Master.dat", "Critter.dat", "Sounds", "Personages"})
      fs::create_directory_symlink(built / linked, m_folder / linked);
    fs::create_directories(m_folder / "Vesk");
  }

  const std::filesystem::path& path() const { return m_folder.path(); }
  std::filesystem::path operator/(const std::string& relative) const { return m_folder / relative; }

  // Replaces the link to one of the data folders with a copy of it, to be changed by the test.
  void copyFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path target = m_folder / name;
    fs::remove(target);
    fs::copy(fs::path(TALIVERIA_GAME_DIR) / name, target, fs::copy_options::recursive);
  }
  // Copies a file of the built game's tree into this folder.
  void copyFile(const std::string& relative) {
    namespace fs = std::filesystem;
    fs::create_directories((m_folder / relative).parent_path());
    fs::copy_file(fs::path(TALIVERIA_GAME_DIR) / relative, m_folder / relative,
                  fs::copy_options::overwrite_existing);
  }

 private:
  TestFolder m_folder;
};

}  // namespace tv::test
