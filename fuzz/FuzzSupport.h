#pragma once
// What every fuzz target shares: a private folder per fuzzing process, files made from the
// input, and the check that stops the run, as a crash, when something that must hold does not.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/OutsideFile.h"

namespace tv::fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void require(bool holds, const char* what) {
  if (!holds) fail(what);
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A folder under the system's temporary folder for the whole run of one fuzzing process,
// removed when the process ends normally.
class ProcessFolder {
 public:
  explicit ProcessFolder(const std::string& name) {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / ("taliveria-fuzz-" + name + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary folder");
    m_path = pattern;
  }
  ~ProcessFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) fail("cannot write a fuzz file");
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) fail("cannot write a fuzz file");
}

inline std::string readBytes(const std::filesystem::path& path) {
  FileBytes read = ReadOutsideFile(path, 1024 * MiB);
  if (!read) fail("cannot read back a fuzz file");
  return std::move(read.bytes);
}

// A fresh, empty folder at path.
inline void emptyFolder(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  std::filesystem::create_directories(path, ec);
  if (ec) fail("cannot make a fuzz folder");
}

// FNV-1a, for seeds drawn from the input.
inline std::uint64_t hashOf(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace tv::fuzz
