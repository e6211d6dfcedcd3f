#include "core/DataFiles.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tv {

namespace {

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}  // namespace

std::filesystem::path FindDataFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;

  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string wanted = path.filename().string();
  if (wanted.empty()) return path;
  // Stepping with an error code rather than a range loop: a folder that cannot be read to its
  // end must not throw out of a file lookup.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path name = it->path().filename();
    if (sameIgnoringAsciiCase(name.string(), wanted)) {
      return path.has_parent_path() ? folder / name : name;
    }
  }
  return path;
}

}  // namespace tv
