#include "core/Settings.h"

#include <string_view>

#include "core/Cp1251.h"
#include "core/IniText.h"
#include "core/WholeFile.h"

namespace tv {

namespace {

void applySetting(Settings& s, std::string_view key, std::string value) {
  if (IniNamesEqual(key, "ContactAddress")) {
    s.ContactAddress = std::move(value);
  } else if (IniNamesEqual(key, "VideoAddress")) {
    s.VideoAddress = std::move(value);
  } else if (IniNamesEqual(key, "VideoTitle")) {
    s.VideoTitle = std::move(value);
  } else if (IniNamesEqual(key, "ArchivePassword")) {
    s.ArchivePassword = std::move(value);
  }
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& iniFile) {
  Settings settings;
  std::string raw;
  if (!ReadWholeFile(iniFile, raw)) return settings;
  for (auto& [key, value] : IniSectionEntries(Cp1251ToUtf8(raw), SettingsSection)) {
    applySetting(settings, key, std::move(value));
  }
  return settings;
}

}  // namespace tv
