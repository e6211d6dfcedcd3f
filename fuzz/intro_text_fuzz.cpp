// Intro texts (Vesk/<id>.txt), read and split into their message boxes as the loader does.
//
// Input: the bytes of the file. What must hold:
// - every line of the text ends with CR LF, and there is one line for every line end of the
//   file (CR LF, a lone CR or a lone LF) and one more for a last line without its end;
// - apart from the line ends the text is the file's bytes in UTF-8, byte for byte;
// - the parts are the text cut at every "&": one more than there are "&", none holding one, and
//   joined again with "&" they give the text back;
// - a name that is no readable file (missing, a folder) gives an empty text.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/Cp1251.h"
#include "situations/LoadSituation.h"

namespace tv {
namespace {

fuzz::ProcessFolder& folder() {
  static fuzz::ProcessFolder f("intro-text");
  return f;
}

std::size_t lineEndsOf(std::string_view bytes) {
  std::size_t ends = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') ++ends;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) ++ends;
  }
  const bool lastEnded = bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
  return ends + (lastEnded ? 0 : 1);
}

std::string without(std::string_view text, std::string_view chars) {
  std::string out;
  for (const char c : text)
    if (chars.find(c) == std::string_view::npos) out += c;
  return out;
}

void checkLines(std::string_view bytes, const std::string& text) {
  std::size_t crlf = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      fuzz::require(i + 1 < text.size() && text[i + 1] == '\n', "a CR without its LF");
      ++crlf;
    } else if (text[i] == '\n') {
      fuzz::require(i > 0 && text[i - 1] == '\r', "an LF without its CR");
    }
  }
  fuzz::require(text.empty() || text.ends_with("\r\n"), "the last line has no CR LF");
  fuzz::require(crlf == lineEndsOf(bytes), "lines lost or added");
  fuzz::require(without(text, "\r\n") == Cp1251ToUtf8(without(bytes, "\r\n")),
                "the text is not the file's");
}

void checkParts(const std::string& text) {
  const std::vector<std::string> parts = IntroParts(text);
  std::size_t separators = 0;
  for (const char c : text) separators += c == '&';
  fuzz::require(parts.size() == separators + 1, "not one part more than separators");
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    fuzz::require(parts[i].find('&') == std::string::npos, "a part holds a separator");
    if (i > 0) joined += '&';
    joined += parts[i];
  }
  fuzz::require(joined == text, "the parts do not give the text back");
}

void checkUnreadableNames() {
  static bool checked = false;
  if (checked) return;
  checked = true;
  fuzz::require(ReadIntroText(folder().path() / "missing.txt").empty(), "a missing file has text");
  fuzz::require(ReadIntroText(folder().path()).empty(), "a folder has text");
}

}  // namespace
}  // namespace tv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  checkUnreadableNames();
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const std::filesystem::path file = folder().path() / "1.txt";
  fuzz::writeBytes(file, bytes);
  const std::string text = ReadIntroText(file);
  checkLines(bytes, text);
  checkParts(text);
  return 0;
}
