#pragma once
// Finding the game's data files. Their names are fixed, but a tree copied from another system may
// have changed their letter case, and our file system tells the cases apart.
#include <filesystem>

namespace tv {

// The path itself when it exists; otherwise the entry of its folder whose name equals the file
// name ignoring letter case (ASCII letters), looked up once; otherwise the path unchanged.
std::filesystem::path FindDataFile(const std::filesystem::path& path);

}  // namespace tv
