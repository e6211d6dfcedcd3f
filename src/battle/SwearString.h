#pragma once
#include <string>

#include "core/Game.h"

namespace tv {

// 3 to 7 characters of "@#$%^", never the same one twice in a row: what an enraged fighter
// shouts.
std::string SwearString(Game& g);

}  // namespace tv
