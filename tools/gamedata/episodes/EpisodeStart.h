#pragma once
// Turns an episode's source into the fighter table of its untouched start.
#include <map>
#include <string>

#include "EpisodeSource.h"
#include "PersonageSource.h"
#include "core/Game.h"

namespace episodes {

// Fills g with the episode's surface, rules and fighters, every one of them healed with a clean
// fight state, and checks the field: cells on the field with the right parity, facings 0..5, no
// two fighters on one cell, the number of fighters on the field the episode table asks for, and
// that no two fighters of opposing teams on the field look alike unless the story wants it.
void buildEpisodeStart(tv::Game& g, const EpisodeSource& episode,
                       const std::map<std::string, Personage>& personages, long expectedOnField);

}  // namespace episodes
