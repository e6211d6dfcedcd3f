/*
 * Locates data files whatever the ASCII case of their names, reads them under a size limit, and
 * tests bitmaps and soundfonts for missing data. Both tests compare the sizes stated in the
 * headers with the bytes really there, without decoding pixels or sound.
 */
#include "core/DataFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace tv {

namespace {

char asciiLower(char c) {
  // Bytes outside A to Z stay as they are, so non-ASCII letters must match exactly.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiLower(x) == asciiLower(y);
         });
}

}  // namespace

std::filesystem::path FindDataFile(const std::filesystem::path& path) {
  std::error_code error;
  // An error counts as not found here and leads on to the folder search.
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
      // A bare name was searched for in the current folder and comes back bare, without a "./" in
      // front.
      return path.has_parent_path() ? folder / name : name;
    }
  }
  return path;
}

FileBytes ReadDataFile(const std::filesystem::path& path, std::size_t limit) {
  return ReadOutsideFile(FindDataFile(path), limit);
}

bool BitmapCutShort(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.substr(0, 2) != "BM") return false;
  // The fields read below end at byte 34, so this check must precede them.
  if (bytes.size() < 34) return true;
  const auto at = [&bytes](std::size_t offset, int width) {
    std::uint64_t value = 0;
    // Little-endian, taken from the last byte down: 80 02 00 00 gives 0x280, which is 640.
    for (int i = width - 1; i >= 0; --i)
      value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
  };
  const std::uint64_t fileSize = at(2, 4);
  const std::uint64_t pixelsAt = at(10, 4);
  const std::uint64_t width = at(18, 4);
  // A negative height stores the rows top-down; only its size matters here.
  const auto height = static_cast<std::int32_t>(at(22, 4));
  const std::uint64_t bitsPerPixel = at(28, 2);
  const std::uint64_t compression = at(30, 4);
  if (fileSize > bytes.size()) return true;
  // Compressed rows have no computable length, so they are not judged. The limits also keep the
  // 64-bit product below from overflowing.
  if (compression != 0 || width > 65535 || bitsPerPixel > 64) return false;
  const std::uint64_t rows =
      height < 0 ? std::uint64_t(-std::int64_t{height}) : std::uint64_t(height);
  // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes.
  const std::uint64_t stride = (width * bitsPerPixel + 31) / 32 * 4;
  return pixelsAt + stride * rows > bytes.size();
}

FileRefusal SoundFontProblem(const std::filesystem::path& path) {
  const OutsideFile file(path);
  if (!file) return file.refusal();
  // RIFF "sfbk" holding the three lists INFO, sdta and pdta, each a chunk of its stated size.
  const auto read32 = [](const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
  };
  unsigned char header[12];
  if (file.readAt(0, reinterpret_cast<char*>(header), sizeof header) != sizeof header ||
      std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "sfbk", 4) != 0) {
    return FileRefusal::Damaged;
  }
  // The stated size leaves out the first 8 bytes. The sum is 64-bit so that a huge size cannot
  // wrap round and pass the check.
  const std::uint64_t riffEnd = 8 + std::uint64_t{read32(header + 4)};
  if (riffEnd > file.size()) return FileRefusal::Damaged;
  int listsFound = 0;
  for (std::uint64_t at = sizeof header; at < riffEnd;) {
    unsigned char chunk[12];
    if (riffEnd - at < sizeof chunk ||
        file.readAt(at, reinterpret_cast<char*>(chunk), sizeof chunk) != sizeof chunk) {
      return FileRefusal::Damaged;
    }
    // Each chunk is its 8-byte header plus its stated size, so the position always advances and
    // the loop ends.
    const std::uint64_t end = at + 8 + read32(chunk + 4);
    if (end > riffEnd) return FileRefusal::Damaged;
    if (std::memcmp(chunk, "LIST", 4) == 0) {
      for (const char* list : {"INFO", "sdta", "pdta"})
        if (std::memcmp(chunk + 8, list, 4) == 0) ++listsFound;
    }
    // A chunk at 12 with size 5 ends at 25, and the next starts at 26.
    at = end + (end & 1);  // chunks are padded to an even size
  }
  return listsFound == 3 ? FileRefusal::None : FileRefusal::Damaged;
}

}  // namespace tv
