#pragma once
// What one blow does: perception, surprise, strength and absorption, the hit roll, narration,
// damage and pain, the after-effects, and the verdict on a forbidden blow.
#include "core/Game.h"
#include "fight/Narration.h"

namespace tv {

// Resolves the blow the attacker has selected against the target, after it has turned and paid.
// True when the target's current characteristics are already worked out from the values it ends
// the blow with, so that working them out again would change no bit.
bool ResolveBlow(Game& g, Long attacker, Long target, bool show);

}  // namespace tv
