#pragma once
// Which files of a folder the game counts as present. Names starting with '.' are hidden on this
// system, so an episode shipped hidden stays locked; a folder, a device or a dangling link of the
// right name is no file of the game.
#include <filesystem>
#include <string>

#include "core/GameFiles.h"

namespace tv {

// True for a regular file (links followed) of that name in the folder that is not hidden.
bool IsShownFile(const std::filesystem::path& folder, const std::string& name);
// The same for a folder of the game tree: a shown file in the player's copy of the folder or in
// the game folder's.
bool IsShownGameFile(const GameFiles& files, const std::filesystem::path& folder,
                     const std::string& name);

}  // namespace tv
