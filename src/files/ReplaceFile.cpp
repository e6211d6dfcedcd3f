/*
 * Replaces files by filling a temporary sibling and renaming it over the target, and clears away
 * siblings left by processes that were killed. The name built in reserveSiblingTemp and the parser
 * in IsReplacementTemp are two halves of one format and have to change together. A reserved path
 * belongs to the caller until it is handed to commitTemp, which either renames it or tries to
 * delete it.
 */
#include "files/ReplaceFile.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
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
    // Only a taken name is worth another number; any other error, such as a missing folder, would
    // repeat for each of them.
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
  // Closing flushes what stdio still buffers, so a full disk may show up only here.
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return commitTemp(temp, target);
}

bool IsReplacementTemp(const std::string& name, long& pid) {
  constexpr std::string_view Suffix = ".tmp";
  if (name.size() <= Suffix.size() ||
      name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
    return false;
  // The last mark counts, so a target with ".~" in its own name still parses. For
  // "a.txt.~412.0.tmp" the numbers are "412.0", dot is 3 and pid becomes 412.
  const std::size_t mark = name.rfind(".~");
  if (mark == std::string::npos || mark == 0) return false;
  // "<pid>.<attempt>" between the mark and the suffix, both plain decimal numbers.
  const std::string numbers = name.substr(mark + 2, name.size() - Suffix.size() - mark - 2);
  const std::size_t dot = numbers.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == numbers.size()) return false;
  if (numbers.find_first_not_of("0123456789.") != std::string::npos) return false;
  // At most nine digits for the process id keeps std::stol from overflowing and the value within a
  // 32-bit pid_t.
  if (numbers.find('.', dot + 1) != std::string::npos || dot > 9) return false;
  pid = std::stol(numbers.substr(0, dot));
  return pid > 0;
}

int RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  const long self = ::getpid();
  for (const char* sub : {"", "Vesk", "FightLogs", "Personages"}) {
    std::error_code ec;
    const std::filesystem::path place = *sub ? folder / sub : folder;
    for (std::filesystem::directory_iterator it(place, ec), end; !ec && it != end;
         it.increment(ec)) {
      long pid = 0;
      if (!IsReplacementTemp(it->path().filename().string(), pid)) continue;
      std::error_code kind;
      if (!it->is_regular_file(kind)) continue;
      // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does,
      // but under another user.
      const bool running =
          pid != self && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
      if (running) continue;
      std::error_code gone;
      if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
  }
  return removed;
}

}  // namespace tv
