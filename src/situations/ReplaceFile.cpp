/*
 * Replaces a file in three steps: an empty sibling is reserved under an unused name, the bytes are
 * written and closed, and a rename puts it in the target's place. Staying in the target's folder
 * keeps both names on one file system, which the rename needs. A failure after the reservation
 * also removes the sibling.
 */
#include "situations/ReplaceFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace tv {

namespace {

constexpr int TempNameAttempts = 1000;

}  // namespace

std::filesystem::path reserveSiblingTemp(const std::filesystem::path& target) {
  // Exclusive creation ("x") makes the name ours even when several games in one process, or
  // several processes, replace files in the same folder at once.
  const std::string stem = target.filename().string() + ".~" + std::to_string(::getpid()) + ".";
  for (int attempt = 0; attempt < TempNameAttempts; ++attempt) {
    std::filesystem::path candidate =
        target.parent_path() / (stem + std::to_string(attempt) + ".tmp");
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
      std::fclose(file);
      return candidate;
    }
    // Only a taken name is worth another number; a missing folder would fail the same way a
    // thousand times.
    if (errno != EEXIST) break;
  }
  return {};
}

bool commitTemp(const std::filesystem::path& temp, const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (!ec) return true;
  std::filesystem::remove(temp, ec);
  return false;
}

bool writeFileReplacing(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path temp = reserveSiblingTemp(target);
  if (temp.empty()) return false;
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  bool written = file != nullptr;
  if (written && !bytes.empty()) {
    written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  // Buffered bytes may leave only at the close, so a full disk can show up here after fwrite
  // reported success.
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return commitTemp(temp, target);
}

}  // namespace tv
