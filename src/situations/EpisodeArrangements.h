#pragma once
// The special arrangements an episode makes once its situation is loaded and found to be an
// untouched start, before its fight begins.
#include "core/Game.h"

namespace tv {

// By Episode: index 2 takes fighter 3's stone, steps team Б one cell up and to the left and puts
// two spare stones into Друг's pocket; index 4 hides fighter 12 among the others and gives team
// Б's adults their ages; index 5 takes fighter 7's stone. Other episodes arrange nothing.
void ApplyEpisodeArrangements(Game& g);

}  // namespace tv
