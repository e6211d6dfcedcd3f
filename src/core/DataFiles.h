#pragma once
// Finding the game's data files. Their names are fixed, but a tree copied from another system may
// have changed their letter case, and our file system tells the cases apart.
#include <filesystem>
#include <string_view>

#include "core/OutsideFile.h"

namespace tv {

// The largest data files the game reads, well above what its own pictures (a 640 x 480
// background is 900 KB), sounds and music need.
inline constexpr std::size_t PictureFileLimit = 16 * MiB;
inline constexpr std::size_t SoundFileLimit = 16 * MiB;
inline constexpr std::size_t MusicFileLimit = 4 * MiB;

// The path itself when it exists; otherwise the entry of its folder whose name equals the file
// name ignoring letter case (ASCII letters), looked up once; otherwise the path unchanged.
std::filesystem::path FindDataFile(const std::filesystem::path& path);
// The bytes of a data file found so, read the game's way.
FileBytes ReadDataFile(const std::filesystem::path& path, std::size_t limit);

// Whether the bytes are a Windows bitmap whose pixels end before the file says they do: a
// picture decoder shows such a file with its missing rows black, which hides the damage.
bool BitmapCutShort(std::string_view bytes);

// Whether a soundfont can play the music: a SoundFont 2 file whose chunks are all there, from
// the RIFF header to the end of the file. Garbage or a file cut short is Damaged.
FileRefusal SoundFontProblem(const std::filesystem::path& path);

}  // namespace tv
