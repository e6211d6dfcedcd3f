#pragma once
// Every file that comes from outside the program is read through here. A player's folder may
// hold anything under a file's name: a named pipe or a device, whose open or read would wait
// for ever, a folder, or a file far larger than its format can be. Opening never waits, only a
// regular file is read, and each reader names the size it refuses beyond, so no file can hang
// the game or fill its memory. The reason of a refusal is told in the player's words.
#include <cstdint>
#include <filesystem>
#include <string>

namespace tv {

enum class FileRefusal : std::uint8_t {
  None,          // read
  Missing,       // no such file, or no folder on the way to it
  NoPermission,  // the file may not be read
  Folder,        // a folder stands where the file should be
  NotAFile,      // a named pipe, a device or a socket
  LinkLoop,      // symbolic links that lead round in a circle
  TooLarge,      // larger than its reader takes
  Unreadable,    // the system failed to read it
  Damaged,       // read, but not what its format holds (told by the reader)
};

inline constexpr std::size_t KiB = 1024;
inline constexpr std::size_t MiB = 1024 * KiB;

// An open regular file, closed with the object. Opening refuses everything else without
// waiting: the name is examined first, so that no device is ever opened, and the opened file
// once more, as it may have been swapped in between.
class OutsideFile {
 public:
  explicit OutsideFile(const std::filesystem::path& path);
  ~OutsideFile();
  OutsideFile(const OutsideFile&) = delete;
  OutsideFile& operator=(const OutsideFile&) = delete;

  explicit operator bool() const { return m_refusal == FileRefusal::None; }
  FileRefusal refusal() const { return m_refusal; }
  int descriptor() const { return m_fd; }
  std::uint64_t size() const { return m_size; }
  // Reads up to `length` bytes at `offset`; the number read, 0 at the end, -1 on an error.
  long long readAt(std::uint64_t offset, char* data, std::size_t length) const;

 private:
  int m_fd = -1;
  std::uint64_t m_size = 0;
  FileRefusal m_refusal = FileRefusal::None;
};

struct FileBytes {
  FileRefusal refusal = FileRefusal::None;
  std::string bytes;
  explicit operator bool() const { return refusal == FileRefusal::None; }
};

// The whole file; refused when it holds more than `limit` bytes.
FileBytes ReadOutsideFile(const std::filesystem::path& path, std::size_t limit);
// The first `length` bytes of a file of any size (all of a shorter one).
FileBytes ReadOutsideFileStart(const std::filesystem::path& path, std::size_t length);

// What tells one state of a file from another (its size and time of change); empty when there
// is no file.
std::string FileVersion(const std::filesystem::path& path);

// Why a file was not read, as the player reads it after the file's name, for example "это не
// обычный файл, а канал или устройство". A refusal by size names the limit.
std::string RefusalText(FileRefusal refusal, std::size_t limit = 0);
// The same in English, for the developers' tools.
std::string RefusalTextEnglish(FileRefusal refusal, std::size_t limit = 0);

}  // namespace tv
