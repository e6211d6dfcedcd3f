#pragma once
// The one entry point of an attack: checks, turning, price, lunge, resolution, recoil, knockdown.
#include "core/Game.h"

namespace tv {

void PerformBlow(Game& g, Long attacker, Long target, bool show);

}  // namespace tv
