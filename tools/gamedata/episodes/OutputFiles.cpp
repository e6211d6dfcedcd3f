/*
 * Reads and writes whole files as bytes, digests them and builds a make dependency file.
 * writeDepfile also goes through writeIfChanged, so an unchanged list of inputs leaves its file
 * untouched.
 */
#include "OutputFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace episodes {

std::string readBinary(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeIfChanged(const std::filesystem::path& file, const std::string& bytes) {
  std::error_code ec;
  // With the error code a missing path just counts as no regular file, and the write goes ahead.
  if (std::filesystem::is_regular_file(file, ec) && readBinary(file) == bytes) return;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a failure that shows only then is still caught below.
  out.close();
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

std::uint64_t digest(const std::string& bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (unsigned char c : bytes) {
    // The product wraps modulo 2^64. Passing an earlier result as the seed carries on as if the
    // bytes were joined.
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

namespace {

std::string escaped(const std::filesystem::path& p) {
  std::string out;
  for (char c : p.string()) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    if (c == '$') out += '$';
    out += c;
  }
  return out;
}

}  // namespace

void writeDepfile(const std::filesystem::path& depfile, const std::filesystem::path& target,
                  const std::vector<std::filesystem::path>& inputs) {
  std::string text = escaped(target) + ":";
  for (const auto& input : inputs) text += " \\\n  " + escaped(input);
  text += "\n";
  writeIfChanged(depfile, text);
}

}  // namespace episodes
