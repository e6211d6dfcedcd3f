#pragma once
// How far the player is from the next episode, as the chooser counts the last twelve fights:
// told on the panel that closes a fight.
#include <string>

#include "core/Game.h"

namespace tv {

// "побед для следующего эпизода: 3 из 7 в последних 12 боях"; two draws count as one win, so
// a draw adds a half.
std::string WinsTowardsNextEpisode(Long wins, Long draws);
// The line for the current episode, read from its statistics file in the situations folder:
// "эпизод открыт: <title>" once the next episode is open, the wins towards it otherwise, and
// nothing after the last episode.
std::string EpisodeProgressText(Game& g);

}  // namespace tv
