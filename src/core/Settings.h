#pragma once
// The four settings of the game. They live in Taliveria.ini in the program's folder
// (Windows-1251, "Key=Value" lines under [Taliveria]); a missing file or key keeps the default.
#include <filesystem>
#include <string>

namespace tv {

struct Settings {
  std::string ContactAddress = "taliveria-team@taliveria.example";
  std::string VideoAddress = "https://taliveria.example/video/first-contact";
  std::string VideoTitle = "Таливерия: как всё начиналось";
  std::string ArchivePassword = "zu = m * m - r <= 91";
};

inline constexpr const char* SettingsFileName = "Taliveria.ini";
// The section of the file the game reads and writes.
inline constexpr const char* SettingsSection = "Taliveria";
// The settings and the player's preferences fit many times over.
inline constexpr std::size_t SettingsFileLimit = 64 * 1024;

struct SettingsRead {
  Settings settings;
  // Why a settings file that is there was not read, for a message at start; empty when it was
  // read or there is none.
  std::string problem;
};

// Reads the settings file; unknown keys are ignored, a missing or unreadable file gives the
// defaults.
SettingsRead ReadSettings(const std::filesystem::path& iniFile);
Settings LoadSettings(const std::filesystem::path& iniFile);

}  // namespace tv
