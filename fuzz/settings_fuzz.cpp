// The settings file (Taliveria.ini), read at start-up.
//
// What must hold for any bytes: every value is one line of Windows-1251 characters, and the
// settings read, written back as a file of their own, read again as the same settings (values
// holding a byte that Windows-1251 leaves empty cannot be written back and are left out of that
// check).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/Cp1251.h"
#include "core/Settings.h"

namespace tv {
namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

// Made of characters Windows-1251 holds, or of the replacement of its one empty byte.
bool ofWindows1251(std::string_view text) {
  return Cp1251ToUtf8(Utf8ToCp1251(text)) == text || text.find(Replacement) != std::string::npos;
}

bool oneLine(std::string_view text) {
  return text.find('\n') == std::string_view::npos;
}

std::string settingsFile(const Settings& s) {
  std::string text = "[Taliveria]\r\n";
  for (const auto& [key, value] :
       {std::pair{"ContactAddress", &s.ContactAddress}, std::pair{"VideoAddress", &s.VideoAddress},
        std::pair{"VideoTitle", &s.VideoTitle}, std::pair{"ArchivePassword", &s.ArchivePassword}}) {
    text += std::string(key) + "=\"" + *value + "\"\r\n";
  }
  return Utf8ToCp1251(text);
}

fuzz::ProcessFolder& folder() {
  static fuzz::ProcessFolder f("settings");
  return f;
}

}  // namespace
}  // namespace tv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tv;
  const std::filesystem::path ini = folder().path() / SettingsFileName;
  fuzz::writeBytes(ini, fuzz::bytesOf(data, size));
  const Settings read = LoadSettings(ini);
  bool writable = true;
  for (const std::string* value :
       {&read.ContactAddress, &read.VideoAddress, &read.VideoTitle, &read.ArchivePassword}) {
    fuzz::require(ofWindows1251(*value) && oneLine(*value), "a setting is no line of text");
    writable = writable && value->find(Replacement) == std::string::npos;
  }
  if (!writable) return 0;
  fuzz::writeBytes(ini, settingsFile(read));
  const Settings again = LoadSettings(ini);
  fuzz::require(
      again.ContactAddress == read.ContactAddress && again.VideoAddress == read.VideoAddress &&
          again.VideoTitle == read.VideoTitle && again.ArchivePassword == read.ArchivePassword,
      "settings written back read differently");
  return 0;
}
