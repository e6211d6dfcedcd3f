#pragma once
// What one blow does: perception, surprise, strength and absorption, the hit roll, narration,
// damage and pain, the after-effects, and the verdict on a forbidden blow.
#include "core/Game.h"
#include "fight/Narration.h"

namespace tv {

// Resolves the blow the attacker has selected against the target, after it has turned and paid.
void ResolveBlow(Game& g, Long attacker, Long target, bool show);

}  // namespace tv
