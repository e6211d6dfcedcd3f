#pragma once
// One running game per folder it writes to. Two copies on one folder would write their fights
// into one log and one archive at once; the second copy is told and ends. The lock is an
// advisory lock on a file of the folder, which the system lets go when the process ends in any
// way (a crash or kill -9 included), so it never has to be found stale.
#include <filesystem>
#include <string>

namespace tv {

inline constexpr const char* FolderLockFileName = ".taliveria.lock";

class FolderLock {
 public:
  // Takes the lock of the folder when nobody holds it.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Another process holds the folder.
  bool heldElsewhere() const { return m_heldElsewhere; }
  // This object holds it (false also when the folder cannot be written at all, where there is
  // nothing to share).
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  bool m_heldElsewhere = false;
};

// What the second copy says before it ends.
std::string GameAlreadyRunningText(const std::filesystem::path& folder);

}  // namespace tv
