#pragma once
// Starting and stopping a fight and the rotation of turns.
//
// A series of computer turns runs inside one call, in a loop: each computer fighter's turn is
// ended and the next one started until a player-controlled fighter's turn begins or the fight
// stops, so the stack does not grow with the number of turns. The battle screen calls the two
// commands only while the file chooser is closed; Busy guards them against everything else.
#include "core/Game.h"

namespace tv {

void SetFight(Game& g, bool start);
// The "Начало боя" / "Конец боя" command; byPlayer when the player pressed it, rather than the
// rules asking for a stop.
void StartStopToggle(Game& g, bool byPlayer = false);
// Starts the next turn (and the computer turns that follow it); false when the fight should
// stop.
bool NextFighter(Game& g);
// The "Конец хода" command during a fight.
void EndOfTurn(Game& g);
// Whether a fighter of the player's is still on its feet on the field: without one the computer
// plays the fight out by itself, and "Конец боя" is taken while it acts.
bool PlayerFighterLeft(const Game& g);

}  // namespace tv
