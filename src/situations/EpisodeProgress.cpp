/*
 * Builds the line about the next episode: nothing outside the table, its title when it is already
 * open, otherwise the wins and draws from the statistics file turned into a count of wins.
 */
#include "situations/EpisodeProgress.h"

#include "core/EpisodeTables.h"
#include "situations/EpisodeUnlock.h"
#include "situations/Statistics.h"

namespace tv {

namespace {

// Fourteen points open the next episode: a win is worth two, a draw one.
constexpr Long PointsToOpen = 14;
constexpr Long CountedFights = 12;

}  // namespace

std::string WinsTowardsNextEpisode(Long wins, Long draws) {
  const Long points = 2 * wins + draws;
  // Points are halved without floating point: 3 wins and 1 draw make 7 points, so 7 / 2 gives "3"
  // and the odd point adds ",5".
  std::string counted = std::to_string(points / 2);
  if (points % 2 != 0) counted += ",5";
  return "побед для следующего эпизода: " + counted + " из " + std::to_string(PointsToOpen / 2) +
         " в последних " + std::to_string(CountedFights) + " боях";
}

std::string EpisodeProgressText(Game& g) {
  const Long next = g.Episode + 1;
  if (g.Episode < 0 || next >= EpisodeCount) return {};
  if (EpisodeIsOpen(g, next))
    return "эпизод открыт: " + std::string(EpisodeTitles[static_cast<std::size_t>(next)]);
  Long starts = 0, wins = 0, draws = 0, defeats = 0;
  std::string summary;
  const std::string statFile =
      std::string(EpisodeIds[static_cast<std::size_t>(g.Episode)]) + ".stat";
  // The statistics file is named without its folder, so the folder is entered first.
  g.Files.enterFolder(SituationsFolderName);
  SummariseStatistics(g, statFile, starts, wins, draws, defeats, summary);
  return WinsTowardsNextEpisode(wins, draws);
}

}  // namespace tv
