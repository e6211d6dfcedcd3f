#pragma once
// The special arrangements an episode makes once its situation is loaded and found to be an
// untouched start, before its fight begins.
#include "core/Game.h"

namespace tv {

// The start the episode's story asks for (core/EpisodeStory.h): a stone taken, team Б stepping
// back, stones in a pocket, a fighter hidden in the crowd, the crowd's ages.
void ApplyEpisodeArrangements(Game& g);

}  // namespace tv
