/*
 * Reads files through POSIX calls and reports what went wrong as a FileRefusal. The OutsideFile
 * constructor accepts only a regular file and keeps its descriptor open until the destructor;
 * after a refusal the descriptor is -1 and readAt fails. The two reading functions open such an
 * object, fill a string through readStart and return either bytes or a refusal, not both. The text
 * functions at the end put a refusal into Russian or English words.
 */
#include "core/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tv {

namespace {

// The buffer grows by this much per round, so a small file under a large limit does not cost
// memory for the whole limit.
constexpr std::size_t ReadBlock = 64 * KiB;

FileRefusal refusalOfError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return FileRefusal::Missing;
    case EACCES:
    case EPERM:
      return FileRefusal::NoPermission;
    case EISDIR:
      return FileRefusal::Folder;
    case ELOOP:
      return FileRefusal::LinkLoop;
    case ENXIO:
    case ENODEV:
      return FileRefusal::NotAFile;
    default:
      return FileRefusal::Unreadable;
  }
}

FileRefusal refusalOfKind(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return FileRefusal::None;
  if (S_ISDIR(info.st_mode)) return FileRefusal::Folder;
  return FileRefusal::NotAFile;
}

// Whole mebibytes are shown as such, anything else in KiB rounded up: 2 MiB gives 2, while 1.5 MiB
// gives 1536 KiB and 1500 bytes give 2 KiB.
std::string sizeText(std::size_t bytes, const char* kib, const char* mib) {
  if (bytes >= MiB && bytes % MiB == 0) return std::to_string(bytes / MiB) + mib;
  return std::to_string((bytes + KiB - 1) / KiB) + kib;
}

// Reads from the start until `length` bytes or the end; a refusal when the system fails.
FileRefusal readStart(const OutsideFile& file, std::size_t length, std::string& bytes) {
  bytes.clear();
  std::size_t filled = 0;
  while (filled < length) {
    const std::size_t wanted = std::min(ReadBlock, length - filled);
    bytes.resize(filled + wanted);
    const long long got = file.readAt(filled, bytes.data() + filled, wanted);
    if (got < 0) return FileRefusal::Unreadable;
    // A read may bring less than was asked; the next round goes on from the bytes really received,
    // and only a read of 0 means the end.
    filled += static_cast<std::size_t>(got);
    if (got == 0) break;
  }
  // Cuts off the part of the last block that was not filled.
  bytes.resize(filled);
  return FileRefusal::None;
}

}  // namespace

// The path is checked before opening because merely opening a pipe or a device can have effects of
// its own. stat follows links, so a link to a regular file is accepted.
OutsideFile::OutsideFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    m_refusal = refusalOfError(errno);
    return;
  }
  if ((m_refusal = refusalOfKind(info)) != FileRefusal::None) return;
  // Even a regular file is opened without waiting: it may have become a pipe since.
  m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (m_fd < 0) {
    m_refusal = refusalOfError(errno);
    return;
  }
  // Asks about the opened descriptor, not the path, which may lead to another file by now; the
  // size below comes from this answer too.
  if (::fstat(m_fd, &info) != 0) {
    m_refusal = FileRefusal::Unreadable;
  } else {
    m_refusal = refusalOfKind(info);
  }
  if (m_refusal != FileRefusal::None) {
    ::close(m_fd);
    // Without this the destructor would close the number again, when it might already belong to
    // another open file.
    m_fd = -1;
    return;
  }
  m_size = static_cast<std::uint64_t>(info.st_size);
}

OutsideFile::~OutsideFile() {
  if (m_fd >= 0) ::close(m_fd);
}

// pread takes its own offset and moves no file position, so reads may come in any order. Returns
// the bytes read, possibly fewer than length, 0 at the end and -1 on failure; a call interrupted
// by a signal is repeated.
long long OutsideFile::readAt(std::uint64_t offset, char* data, std::size_t length) const {
  if (m_fd < 0) return -1;
  for (;;) {
    const ssize_t got = ::pread(m_fd, data, length, static_cast<off_t>(offset));
    if (got >= 0) return got;
    if (errno != EINTR) return -1;
  }
}

FileBytes ReadOutsideFile(const std::filesystem::path& path, std::size_t limit) {
  FileBytes read;
  const OutsideFile file(path);
  if (!file) {
    read.refusal = file.refusal();
    return read;
  }
  // Refuses by the measured size first, so an oversized file is not read at all.
  if (file.size() > limit) {
    read.refusal = FileRefusal::TooLarge;
    return read;
  }
  // One byte more than the limit tells a file that has grown since it was measured.
  read.refusal = readStart(file, limit + 1, read.bytes);
  if (read.refusal == FileRefusal::None && read.bytes.size() > limit) {
    read.refusal = FileRefusal::TooLarge;
  }
  // A failed read may have left a partial block in the string.
  if (read.refusal != FileRefusal::None) read.bytes.clear();
  return read;
}

// Has no size limit: a longer file gives its first length bytes, a shorter one all it has.
FileBytes ReadOutsideFileStart(const std::filesystem::path& path, std::size_t length) {
  FileBytes read;
  const OutsideFile file(path);
  read.refusal = file ? readStart(file, length, read.bytes) : file.refusal();
  if (read.refusal != FileRefusal::None) read.bytes.clear();
  return read;
}

std::string FileVersion(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return std::to_string(info.st_size) + "@" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

// The limit matters only for TooLarge; pass the one the file was read with, or the message names a
// wrong size.
std::string RefusalText(FileRefusal refusal, std::size_t limit) {
  switch (refusal) {
    case FileRefusal::None:
      return {};
    case FileRefusal::Missing:
      return "файла нет";
    case FileRefusal::NoPermission:
      return "нет права на чтение";
    case FileRefusal::Folder:
      return "на месте файла стоит папка";
    case FileRefusal::NotAFile:
      return "это не обычный файл, а канал или устройство";
    case FileRefusal::LinkLoop:
      return "ссылки на файл ведут по кругу";
    case FileRefusal::TooLarge:
      return "файл слишком большой (больше " + sizeText(limit, " КБ", " МБ") + ")";
    case FileRefusal::Unreadable:
      return "ошибка чтения";
    case FileRefusal::Damaged:
      return "содержимое повреждено";
  }
  return "ошибка чтения";
}

std::string RefusalTextEnglish(FileRefusal refusal, std::size_t limit) {
  switch (refusal) {
    case FileRefusal::None:
      return {};
    case FileRefusal::Missing:
      return "no such file";
    case FileRefusal::NoPermission:
      return "permission denied";
    case FileRefusal::Folder:
      return "a folder, not a file";
    case FileRefusal::NotAFile:
      return "not a regular file (a pipe, a device or a socket)";
    case FileRefusal::LinkLoop:
      return "symbolic links lead round in a circle";
    case FileRefusal::TooLarge:
      return "too large (more than " + sizeText(limit, " KiB", " MiB") + ")";
    case FileRefusal::Unreadable:
      return "read error";
    case FileRefusal::Damaged:
      return "damaged";
  }
  return "read error";
}

}  // namespace tv
