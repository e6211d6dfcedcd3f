/*
 * Starts from the default settings, replaces a field when its key turns up, and words a message
 * for the player when the file was refused for a reason other than being absent.
 */
#include "core/Settings.h"

#include <string_view>

#include "core/Cp1251.h"
#include "core/IniText.h"
#include "core/OutsideFile.h"

namespace tv {

namespace {

// An empty value replaces the default too; `value` is the function's own string, so it can be
// moved into the field.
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

SettingsRead ReadSettings(const std::filesystem::path& iniFile) {
  SettingsRead read;
  const FileBytes raw = ReadOutsideFile(iniFile, SettingsFileLimit);
  if (!raw) {
    if (raw.refusal != FileRefusal::Missing) {
      read.problem = std::string("Файл настроек ") + SettingsFileName +
                     " не прочитан: " + RefusalText(raw.refusal, SettingsFileLimit) +
                     ". Игра идёт с настройками по умолчанию.";
    }
    return read;
  }
  // The entries are bound by non-const reference so that each value can be moved out instead of
  // copied.
  for (auto& [key, value] : IniSectionEntries(Cp1251ToUtf8(raw.bytes), SettingsSection)) {
    applySetting(read.settings, key, std::move(value));
  }
  return read;
}

Settings LoadSettings(const std::filesystem::path& iniFile) {
  return ReadSettings(iniFile).settings;
}

}  // namespace tv
