#pragma once
// The readable sources under content/: UTF-8 text with LF line ends, "Key=Value" items, and the
// Windows-1251 CR LF form the game reads.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace episodes {

// A fault in a content file; the message names the file and line.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceLine {
  int number = 0;  // 1-based
  std::string text;
};

struct KeyValue {
  int line = 0;
  std::string key;
  std::string value;
};

// The whole file as UTF-8 text; a CR anywhere is refused so that every source has one line end.
std::string readSource(const std::filesystem::path& file);
std::vector<SourceLine> splitLines(const std::string& text);
// "Key=Value" of a line; throws with the file's name when there is no "=".
KeyValue parseKeyValue(const std::filesystem::path& file, const SourceLine& line);
long parseWhole(const std::filesystem::path& file, const KeyValue& item);

// UTF-8 with LF to Windows-1251 with CR LF; throws when a character has no Windows-1251 form.
std::string toGameText(const std::filesystem::path& file, const std::string& utf8);

[[noreturn]] void fail(const std::filesystem::path& file, int line, const std::string& what);

}  // namespace episodes
