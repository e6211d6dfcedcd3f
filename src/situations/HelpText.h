#pragma once
// The texts of the help and information box and of the display-mode hint.
#include <string>

#include "core/EpisodeTables.h"

namespace tv {

// Four paragraphs separated by an empty line.
std::string HelpText();

// The help's page "Как играть": action points, facing and turning, surprise, pain and falls,
// examining, how episodes open; paragraphs separated by an empty line.
inline constexpr const char* HowToPlayTitle = "Как играть";
std::string HowToPlayText();

// The script shipped beside the program that starts it full screen.
inline constexpr const char* FullScreenScriptName = "640x480.sh";

// How to start the game in the other display mode; programName is the program's own file name.
std::string DisplayModeHintText(bool fullScreen, const std::string& programName);

}  // namespace tv
