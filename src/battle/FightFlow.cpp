#include "battle/FightFlow.h"

namespace tv {

// Placeholders until the turn sequencer lands.
void SetFight(Game& g, bool start) { g.FightActive = start; }
void StartStopToggle(Game& g) { SetFight(g, !g.FightActive); }
bool NextFighter(Game&) { return false; }
void EndOfTurn(Game&) {}

}  // namespace tv
