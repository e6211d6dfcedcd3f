#include "core/Settings.h"

#include <sstream>
#include <string_view>

#include "core/Cp1251.h"
#include "core/WholeFile.h"

namespace tv {

namespace {

constexpr std::string_view SettingsSection = "taliveria";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A value in double quotes keeps its blanks at either end.
std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void applySetting(Settings& s, std::string_view key, std::string value) {
  if (equalsIgnoringCase(key, "ContactAddress")) {
    s.ContactAddress = std::move(value);
  } else if (equalsIgnoringCase(key, "VideoAddress")) {
    s.VideoAddress = std::move(value);
  } else if (equalsIgnoringCase(key, "VideoTitle")) {
    s.VideoTitle = std::move(value);
  } else if (equalsIgnoringCase(key, "ArchivePassword")) {
    s.ArchivePassword = std::move(value);
  }
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& iniFile) {
  Settings settings;
  std::string raw;
  if (!ReadWholeFile(iniFile, raw)) return settings;

  std::istringstream lines(Cp1251ToUtf8(raw));
  std::string line;
  bool inSection = false;
  while (std::getline(lines, line)) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      inSection = close != std::string_view::npos &&
                  equalsIgnoringCase(trimmed(text.substr(1, close - 1)), SettingsSection);
      continue;
    }
    if (!inSection) continue;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    applySetting(settings, trimmed(text.substr(0, equals)),
                 unquoted(trimmed(text.substr(equals + 1))));
  }
  return settings;
}

}  // namespace tv
