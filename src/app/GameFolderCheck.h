#pragma once
// The check that the program runs from inside its game folder, before any window of the game:
// a message box asks the player to move the program there. OK ends the program at once; Cancel
// starts it all the same (the pictures then cannot be found, which stops it with a message).
#include <filesystem>
#include <string>

namespace tv::ui {

// The zoom of the boxes shown before the game's window is up: the one that window will take.
double ZoomBeforeTheWindow();

// True when the program is to start: the folder is the game's, or the player chose Cancel.
bool GameFolderAccepted(const std::filesystem::path& programFolder, const std::string& programFile);

}  // namespace tv::ui
