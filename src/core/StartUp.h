#pragma once
// The start of the program without its windows: command line, game-folder check, the state a
// game starts in.
#include <filesystem>
#include <optional>
#include <string>

#include "core/Game.h"

namespace tv {

struct StartupOptions {
  bool FullScreen = false;
  Long DisplayFrequency = 85;
  bool NoHighlight = true;
  bool SoundOn = true;
  // Whether the command line said how to show the game (-w, -f) and whether it silenced it
  // (-s); what it said wins over the player's preferences for the run.
  bool DisplayGiven = false;
  bool SoundGiven = false;
  bool operator==(const StartupOptions&) const = default;
};

// The mode a start asks for: 640 x 480 at DisplayFrequency.
DisplayModeRequest RequestedDisplayMode(const RunOptions& options);
// The mode the unload handler asks for: the measured desktop size at the same frequency.
DisplayModeRequest RestoringDisplayMode(const RunOptions& options);

// Splits the text after the program name at every single space and applies -w, -f[rate], -h,
// -r and -s from left to right.
StartupOptions ParseCommandLine(const std::string& commandLine);

// The options of the program's run: the command line's, and the player's preferences for full
// screen and sound where the command line said nothing of them.
StartupOptions WithPreferences(StartupOptions options, const Preferences& preferences);

// The message to show when Master.dat is missing in the game folder (beside the program, or its
// installed data folder: FindGameFolder), or nothing when it is there.
std::optional<std::string> GameFolderProblem(const std::filesystem::path& programFolder,
                                             const std::string& programFileName);

// Writes the default personage into row n, nothing else.
void DefaultPersonage(Game& g, Long n);

// The start-up's own part of a fresh game's state: options, the display-mode request, template
// row, surface names, rules and flow values. InitialiseGame (situations/GameStart.h) adds what
// the later subsystems keep.
void PrepareStartState(Game& g, const StartupOptions& options);

}  // namespace tv
