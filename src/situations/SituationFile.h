#pragma once
// Situation files (*.bxs): the surface, the rules, the flow values and every fighter row.
#include <array>
#include <filesystem>

#include "core/Game.h"
#include "core/OutsideFile.h"

namespace tv {

inline constexpr Long SituationVersion = 3;
inline constexpr std::size_t SituationHeaderSize = 50;
inline constexpr std::size_t FighterRecordSize = 295;
// The largest situation the table holds; anything after it is never read.
inline constexpr std::size_t LargestSituation =
    SituationHeaderSize + FighterRecordSize * static_cast<std::size_t>(MaxFighters);

// Writes the battle state to path (relative names resolve against g.Files.CurrentFolder).
bool WriteSituation(Game& g, const std::filesystem::path& path);
// Replaces the battle state and the screen's fighters with the file's content (relative names
// resolve against g.Files.CurrentFolder; the player's copy of a file is read first). A file that is
// not read at all (missing, a pipe, a folder) leaves its refusal; a damaged one leaves None.
bool ReadSituation(Game& g, const std::filesystem::path& path, FileRefusal* refusal = nullptr);

// A fighter row as its 295-byte record, and back (the record layout of the file).
std::array<unsigned char, FighterRecordSize> EncodeFighter(const Fighter& f);
Fighter DecodeFighter(const unsigned char* record);

}  // namespace tv
