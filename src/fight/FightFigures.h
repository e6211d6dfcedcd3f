#pragma once
// Counting the figures a decided fight is told with. Only real actions of a fight without a
// result count; nothing here draws a number or changes a fighter.
#include "core/Game.h"

namespace tv {

// A blow has been resolved: one of ours at team А, or team А's at one of ours.
void CountBlow(Game& g, Long attacker, Long target, bool hit, double damage, bool show);
// A player-controlled fighter's turn has begun.
void CountTurn(Game& g, Long n);

}  // namespace tv
