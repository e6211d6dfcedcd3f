#pragma once
// Keeping the player's preferences: they are written into Taliveria.ini on the side the game
// writes to. The player's copy starts as a copy of the installed file, so the four settings and
// every line a player wrote by hand stay in it.
#include "core/Game.h"

namespace tv {

// Writes g.preferences; false when the file cannot be written (the preferences then hold for
// this run only).
bool SavePreferences(const Game& g);

}  // namespace tv
