#pragma once
// The episode's statistics keep every fight's start and result: a record line in the episode's
// statistics file, the announcement of the result and, after a victory or a draw, the opening of
// the next episode when the last twelve fights earn it; then the way to the next episode for the
// panel that tells the result.
#include <string>

#include "core/Game.h"

namespace tv {

// The game's result keeper (Game::keepResult) of every started game.
void RecordEpisodeResult(Game& g, const std::string& letter);

}  // namespace tv
