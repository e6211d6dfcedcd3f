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

// The episodes by their index, which Episode holds; 0 also before any episode is chosen.
namespace Episode {
enum Index : Long {
  FirstContact = 0,    // "1. Первый контакт"
  ParkMeeting = 1,     // "2. Встреча в парке"
  TrialByCombat = 2,   // "3. Суд поединком"
  DesertSurvival = 3,  // "4. Выживание в пустыне"
  CrowdBrawl = 4,      // "5. Массовая движуха"
  RomeoMystery = 5,    // "6. Тайна Ромео"
  ToBeContinued = 6,   // "7. Продолжение следует"
};
}  // namespace Episode

extern const std::array<std::string_view, EpisodeCount> EpisodeIds;
extern const std::array<std::string_view, EpisodeCount> EpisodeTitles;
extern const std::array<Long, EpisodeCount> EpisodeNumbers;
extern const std::array<std::string_view, EpisodeCount> EpisodeEpigraphs;

}  // namespace tv
