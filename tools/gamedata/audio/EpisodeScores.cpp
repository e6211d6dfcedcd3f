/*
 * Builds the episode pieces and passes each through arrange(), so a score's position in the list
 * follows episode order.
 */
#include "EpisodeScores.h"

#include "Episodes.h"

namespace audio {

std::vector<MidiScore> episodeScores() {
  return {arrange(firstContactScore()),  arrange(parkMeetingScore()),
          arrange(trialByCombatScore()), arrange(desertSurvivalScore()),
          arrange(massBrawlScore()),     arrange(romeoMysteryScore()),
          arrange(toBeContinuedScore())};
}

}  // namespace audio
