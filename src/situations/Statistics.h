#pragma once
// The episode statistics files (<id>.stat): one record per fight start and per result, each a
// letter followed by a check number, so that records edited by hand or copied from another
// episode's file stop being counted.
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/Game.h"

namespace tv {

// The check number of a record is (letter code x (Episode + StatAddend)) mod StatModulus plus
// StatSalt x StatModulus, the salt being a whole number 0..StatSaltRange - 1. The modulus is a
// prime above every letter code x (episode + addend), so each letter of each episode has its
// own remainder; the largest check number, 9972 + 999 x 9973, fits a Long.
inline constexpr Long StatAddend = 17;
inline constexpr Long StatModulus = 9973;
inline constexpr Long StatSaltRange = 1000;

// The newest lines of a statistics file the evaluation looks at.
inline constexpr std::size_t StatLineCapacity = 1048576;

// The remainder a valid record of this letter code has in this episode's file.
Long StatExpectedRemainder(Long letterCode, Long episode);
// The check number written after the letter.
Long StatCheckNumber(Long letterCode, Long episode, Long salt);
// A salt drawn with one Rnd.
Long DrawStatSalt(Game& g);

// Appends one record line and its CR LF to a statistics file (created when missing) in a single
// write, so that a program killed meanwhile leaves at most this line cut short, and a failed
// write is taken back. On failure it returns false with the reason as the player reads it.
bool AppendStatRecord(const std::filesystem::path& file, const std::string& line,
                      std::string& reason);

// Walks the last twelve fights of a statistics file (relative paths resolve against
// g.Files.CurrentFolder; the player's copy is read first), adding to the four counts, which the
// caller sets to 0 beforehand. Returns the verdict "the next episode has been earned"; on a missing
// or unreadable file or an empty line reached by the walk it returns false and leaves summary as it
// was. A last line without its line end that fails the check is a record whose append was cut off:
// it is left out, and the walk goes on with the older records.
bool SummariseStatistics(Game& g, const std::filesystem::path& path, Long& starts, Long& wins,
                         Long& draws, Long& defeats, std::string& summary);

}  // namespace tv
