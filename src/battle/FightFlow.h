#pragma once
// Starting and stopping a fight and the rotation of turns.
#include "core/Game.h"

namespace tv {

void SetFight(Game& g, bool start);
// The "Начало боя" / "Конец боя" command.
void StartStopToggle(Game& g);
// Starts the next turn; false when the fight should stop.
bool NextFighter(Game& g);
// The "Конец хода" command during a fight.
void EndOfTurn(Game& g);

}  // namespace tv
