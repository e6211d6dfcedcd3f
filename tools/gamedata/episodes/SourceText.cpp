/*
 * Loads and splits the text sources, parses their items and reports their faults. Text passes from
 * readSource through splitLines and parseKeyValue to parseWhole, and the line number travels with
 * it so that fail can name the place in the ContentError it throws.
 */
#include "SourceText.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "core/Cp1251.h"

namespace episodes {

void fail(const std::filesystem::path& file, int line, const std::string& what) {
  std::string where = file.string();
  if (line > 0) where += ":" + std::to_string(line);
  throw ContentError(where + ": " + what);
}

std::string readSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file, 0, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  std::string result = text.str();
  if (result.find('\r') != std::string::npos) fail(file, 0, "holds CR characters; use LF only");
  return result;
}

std::vector<SourceLine> splitLines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without LF still counts, while a final LF adds no empty line: "a\nb\n" gives two
    // lines.
    if (end == std::string::npos) end = text.size();
    lines.push_back({number++, text.substr(start, end - start)});
    start = end + 1;
  }
  return lines;
}

KeyValue parseKeyValue(const std::filesystem::path& file, const SourceLine& line) {
  std::size_t eq = line.text.find('=');
  // Only the first "=" splits, so "Name=a=b" has the value "a=b". An empty value passes, an empty
  // key does not.
  if (eq == std::string::npos || eq == 0) fail(file, line.number, "expected Key=Value");
  return {line.number, line.text.substr(0, eq), line.text.substr(eq + 1)};
}

long parseWhole(const std::filesystem::path& file, const KeyValue& item) {
  long value = 0;
  const char* first = item.value.data();
  const char* last = first + item.value.size();
  auto [end, error] = std::from_chars(first, last, value);
  // The end test refuses "12x"; a number too large for long sets error.
  if (error != std::errc{} || end != last) {
    fail(file, item.line, item.key + " needs a whole number, not \"" + item.value + "\"");
  }
  return value;
}

std::string toGameText(const std::filesystem::path& file, const std::string& utf8) {
  std::string encoded = tv::Utf8ToCp1251(utf8);
  // Converting back and comparing reveals any character lost on the way.
  if (tv::Cp1251ToUtf8(encoded) != utf8) {
    fail(file, 0, "holds characters that Windows-1251 cannot store");
  }
  std::string result;
  result.reserve(encoded.size() + encoded.size() / 16);
  for (char c : encoded) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace episodes
