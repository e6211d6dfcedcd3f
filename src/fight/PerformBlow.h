#pragma once
// The one entry point of an attack: checks, turning, price, lunge, resolution, recoil, knockdown.
#include "core/Game.h"
#include "fight/BlowCheck.h"

namespace tv {

// Runs the attacker's selected blow at the target. A refused blow (CheckBlow) changes nothing
// and, in a real action, says why in the protocol.
void PerformBlow(Game& g, Long attacker, Long target, bool show);

}  // namespace tv
