#pragma once
// The one entry point of an attack: checks, turning, price, lunge, resolution, recoil, knockdown.
#include "core/Game.h"

namespace tv {

// Runs the attacker's selected blow at the target. A refused blow changes nothing and, in a real
// action, says why in the protocol.
void PerformBlow(Game& g, Long attacker, Long target, bool show);

// Why PerformBlow would refuse the attacker's selected blow at the target now: the message that
// follows the attacker's name, an empty text for a silent refusal, nullptr when it would strike.
const char* BlowRefusal(const Game& g, Long attacker, Long target, bool show);

// The facing 0..5 the attacker turns to for its selected blow at the target, or -1 when the
// target is out of reach (melee blows reach neighbours only, a stone four cells).
Long BlowFacing(const Game& g, Long attacker, Long target);

}  // namespace tv
