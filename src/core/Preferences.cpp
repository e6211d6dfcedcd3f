/*
 * Turns the settings section of an ini text into a Preferences value and back. Reading starts from
 * the defaults and overwrites a field when its key turns up, with the flag and number parsers
 * falling back to what the field already held. Writing repeats the same key names by hand, so a
 * key added or renamed on one side has to follow on the other.
 */
#include "core/Preferences.h"

#include <algorithm>
#include <charconv>

#include "core/Cp1251.h"
#include "core/IniText.h"
#include "core/OutsideFile.h"
#include "core/Settings.h"

namespace tv {

namespace {

constexpr int MaxVolume = 100;

bool readFlag(const std::string& value, bool fallback) {
  if (value == "1" || IniNamesEqual(value, "true") || IniNamesEqual(value, "yes")) return true;
  if (value == "0" || IniNamesEqual(value, "false") || IniNamesEqual(value, "no")) return false;
  return fallback;
}

// The whole value must be a number: "80%" stops before the end and gives the fallback, as do an
// empty value and one too large for an int. A number that parses but lies outside the range is
// clamped, so a volume of "250" becomes 100.
int readNumber(const std::string& value, int fallback, int low, int high) {
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size()) return fallback;
  return std::clamp(number, low, high);
}

// A list is written as names separated by commas; blanks around a name do not count.
std::vector<std::string> readList(const std::string& value) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // With `<=` a text ending in a comma yields one more, empty piece, which is dropped below; after
  // the last piece `start` is size + 1 and the loop ends.
  while (start <= value.size()) {
    std::size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    std::string name = value.substr(start, comma - start);
    name.erase(0, name.find_first_not_of(' '));
    // When nothing but blanks was there, find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // the erase stays in range.
    name.erase(name.find_last_not_of(' ') + 1);
    if (!name.empty() && !Contains(names, name)) names.push_back(std::move(name));
    start = comma + 1;
  }
  return names;
}

// A name must not hold a comma itself, as readList would split it in two.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

std::string flag(bool on) {
  return on ? "1" : "0";
}

}  // namespace

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Preferences ReadPreferences(std::string_view iniText) {
  Preferences p;
  // The fallback is the field's present value, so if a key comes twice and the second value is
  // unreadable, the first one stands.
  for (const auto& [key, value] : IniSectionEntries(iniText, SettingsSection)) {
    if (IniNamesEqual(key, "Sound")) {
      p.SoundOn = readFlag(value, p.SoundOn);
    } else if (IniNamesEqual(key, "SoundVolume")) {
      p.SoundVolume = readNumber(value, p.SoundVolume, 0, MaxVolume);
    } else if (IniNamesEqual(key, "Music")) {
      p.MusicOn = readFlag(value, p.MusicOn);
    } else if (IniNamesEqual(key, "MusicVolume")) {
      p.MusicVolume = readNumber(value, p.MusicVolume, 0, MaxVolume);
    } else if (IniNamesEqual(key, "FullScreen")) {
      p.FullScreen = readFlag(value, p.FullScreen);
    } else if (IniNamesEqual(key, "Zoom")) {
      p.Zoom = readNumber(value, p.Zoom, 0, MaxZoom);
    } else if (IniNamesEqual(key, "ShowReach")) {
      p.ShowReach = readFlag(value, p.ShowReach);
    } else if (IniNamesEqual(key, "ShowGrid")) {
      p.ShowGrid = readFlag(value, p.ShowGrid);
    } else if (IniNamesEqual(key, "Tips")) {
      p.TipsOn = readFlag(value, p.TipsOn);
    } else if (IniNamesEqual(key, "TipsShown")) {
      p.TipsShown = readList(value);
    } else if (IniNamesEqual(key, "IntrosRead")) {
      p.IntrosRead = readList(value);
    }
  }
  return p;
}

std::string WithPreferences(std::string_view iniText, const Preferences& p) {
  return IniWithValues(iniText, SettingsSection,
                       {{"Sound", flag(p.SoundOn)},
                        {"SoundVolume", std::to_string(p.SoundVolume)},
                        {"Music", flag(p.MusicOn)},
                        {"MusicVolume", std::to_string(p.MusicVolume)},
                        {"FullScreen", flag(p.FullScreen)},
                        {"Zoom", std::to_string(p.Zoom)},
                        {"ShowReach", flag(p.ShowReach)},
                        {"ShowGrid", flag(p.ShowGrid)},
                        {"Tips", flag(p.TipsOn)},
                        {"TipsShown", joined(p.TipsShown)},
                        {"IntrosRead", joined(p.IntrosRead)}});
}

Preferences LoadPreferences(const std::filesystem::path& iniFile) {
  const FileBytes raw = ReadOutsideFile(iniFile, SettingsFileLimit);
  if (!raw) return {};
  return ReadPreferences(Cp1251ToUtf8(raw.bytes));
}

}  // namespace tv
