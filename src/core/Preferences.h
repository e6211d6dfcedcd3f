#pragma once
// What the player chose in the settings window, and what the game remembers for the player
// (the tips already shown, the intros read to the end). They are kept in Taliveria.ini beside
// the four settings, under the same section; a missing key keeps its default. The command-line
// options still win for the run they are given for.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct Preferences {
  bool SoundOn = true;
  int SoundVolume = 100;  // percent
  bool MusicOn = true;
  int MusicVolume = 100;  // percent
  bool FullScreen = false;
  int Zoom = 0;           // 0: as large as the display allows; 1..4: that many times
  bool ShowReach = true;  // shade the cells a move can reach with the points left
  bool ShowGrid = false;  // draw the whole hex grid faintly
  bool TipsOn = true;
  std::vector<std::string> TipsShown;   // the tips the player has seen, by name
  std::vector<std::string> IntrosRead;  // the episodes whose intro was read to the end
  bool operator==(const Preferences&) const = default;
};

inline constexpr int MaxZoom = 4;

// The preferences in the text of a settings file (UTF-8); values out of range are brought into
// it, unreadable ones keep their defaults.
Preferences ReadPreferences(std::string_view iniText);
// The settings file's text with the preferences written into its section; every other line is
// kept as it was.
std::string WithPreferences(std::string_view iniText, const Preferences& preferences);

// Reads them from a settings file; a missing or unreadable file gives the defaults.
Preferences LoadPreferences(const std::filesystem::path& iniFile);

bool Contains(const std::vector<std::string>& names, std::string_view name);

}  // namespace tv
