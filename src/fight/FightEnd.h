#pragma once
// Deciding a fight from the standing fighters and the rule breakers.
#include "core/Game.h"

namespace tv {

// A fighter counts as standing when it is on the field and its Status is not 1.
bool IsStanding(const Fighter& f);
// Records a victory or defeat when the teams call for one; nothing once a result exists.
void CheckFightEnd(Game& g);

}  // namespace tv
