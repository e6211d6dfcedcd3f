#pragma once
// The seven episodes: identifiers, titles, the number of fighters each starts with on the field,
// and the epigraphs shown when episodes 2 and 5 open. Fixed texts of the program.
#include <array>
#include <string_view>

#include "core/Types.h"

namespace tv {

// The title of the game's messages that have one.
inline constexpr const char* GameTitle = "Таливерия";

inline constexpr Long EpisodeCount = 7;
extern const std::array<std::string_view, EpisodeCount> EpisodeIds;
extern const std::array<std::string_view, EpisodeCount> EpisodeTitles;
extern const std::array<Long, EpisodeCount> EpisodeNumbers;
extern const std::array<std::string_view, EpisodeCount> EpisodeEpigraphs;

}  // namespace tv
