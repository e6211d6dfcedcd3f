#pragma once
// A fresh game as the start-up leaves it when the battle screen first shows: the start-up's own
// state, the tables of the fight mechanics and the episode statistics as the keeper of results.
#include "core/Game.h"
#include "core/StartUp.h"
#include "situations/GameStart.h"

namespace tv {

void InitialiseGame(Game& g, const StartupOptions& options);

}  // namespace tv
