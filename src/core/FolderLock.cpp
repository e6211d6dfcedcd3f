#include "core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/Cp1251.h"

namespace tv {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / FolderLockFileName;
  // Without waiting, and never through a pipe or a device someone put in the file's place.
  m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (m_fd < 0) return;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
  m_heldElsewhere = errno == EWOULDBLOCK;
  ::close(m_fd);
  m_fd = -1;
}

FolderLock::~FolderLock() {
  if (m_fd >= 0) ::close(m_fd);
}

std::string GameAlreadyRunningText(const std::filesystem::path& folder) {
  return "Таливерия уже запущена с папкой " + ValidUtf8(folder.string()) +
         ". Вторая копия игры закрывается: две копии записывали бы свои бои в одни и те же "
         "файлы.";
}

}  // namespace tv
