#pragma once
// The curse a fighter shouts as it flies into a rage, in a cloud over its head. It is drawn from
// the game's generator, so a fight played again with the same rolls shouts the same.
#include <string>

#include "core/Game.h"

namespace tv {

// 3 to 7 characters of "@#$%^", never the same one twice in a row: what an enraged fighter
// shouts.
std::string SwearString(Game& g);

}  // namespace tv
