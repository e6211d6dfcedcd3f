#pragma once
// Current characteristics follow from the base ones and the hits taken; RestoreFighter heals a
// fighter and clears its fight state.
#include "core/Game.h"

namespace tv {

double ShieldBonus(const Game& g, Long n);
void RecomputeCurrent(Game& g, Long n);
void RestoreFighter(Game& g, Long n);
// True when the stored name contains "нож" (case-sensitive).
bool NameHasKnife(const Fighter& f);

}  // namespace tv
