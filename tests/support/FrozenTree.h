#pragma once
// A folder tree made read-only for the length of a test, as an installed game's data is, with a
// record of everything in it to show that the game changed nothing there. The permissions bind
// every user but the superuser; the record holds for all.
#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "support/TestFolder.h"

namespace tv::test {

// Every file and folder below root with its content ("/" for a folder, "-> target" for a link).
inline std::map<std::string, std::string> TreeContents(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(root).string();
    if (it->is_symlink(ec)) {
      contents[relative] = "-> " + fs::read_symlink(it->path(), ec).string();
    } else if (it->is_directory(ec)) {
      contents[relative] = "/";
    } else {
      contents[relative] = readFile(it->path());
    }
  }
  return contents;
}

class FrozenTree {
 public:
  explicit FrozenTree(std::filesystem::path root)
      : m_root(std::move(root)), m_before(TreeContents(m_root)) {
    setWritable(false);
  }
  ~FrozenTree() { setWritable(true); }
  FrozenTree(const FrozenTree&) = delete;
  FrozenTree& operator=(const FrozenTree&) = delete;

  bool unchanged() const { return TreeContents(m_root) == m_before; }

 private:
  void setWritable(bool writable) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto apply = [&](const fs::path& path) {
      if (fs::is_symlink(path, ec)) return;
      const fs::perms all =
          fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
      if (writable) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
      } else {
        fs::permissions(path, all, fs::perm_options::remove, ec);
      }
    };
    apply(m_root);
    for (fs::recursive_directory_iterator it(m_root, ec), end; !ec && it != end; it.increment(ec))
      apply(it->path());
  }

  std::filesystem::path m_root;
  std::map<std::string, std::string> m_before;
};

}  // namespace tv::test
