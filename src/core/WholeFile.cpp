/*
 * Gathers a file block by block and hands it over only after a complete read.
 */
#include "core/WholeFile.h"

#include <array>
#include <cstdio>

namespace tv {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string content;
  std::array<char, 65536> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0)
    content.append(buffer.data(), got);
  // fread gives 0 at the end and on an error alike; ferror tells them apart.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (ok) bytes = std::move(content);
  return ok;
}

}  // namespace tv
