#pragma once
// A player still learning the game, for the headless fights. On its fighter's turn it walks the
// shortest way to the nearest enemy, turns to face it and strikes with the blow it expects to do
// the most damage among those it can pay for, the punch only at the ordinary speed. It never puts
// out the light, throws stones or sand, trips, picks a blow for the surprise it brings or heads
// for the park's gate. It acts as a player's clicks do, through MoveFighter, TurnFighter and
// PerformBlow, so it plays by the same rules and draws as every fighter.
#include "core/Game.h"

namespace tv {

// Plays the turn of CurrentFighter up to the point where the player would end it; the caller
// ends the turn.
void PlayNoviceTurn(Game& g);

// The enemy of fighter n the novice goes for: the nearest standing one it can see (a hidden
// fighter is not seen), the lower row among equally near ones; 0 when there is none.
Long NoviceTarget(const Game& g, Long n);

// Hit points the attacker's selected blow is expected to take from the target as things stand,
// averaged over trial blows of the real mechanics with the target knowing every kind of blow
// already (a novice does not count on surprise). The fighter rows are left as they were; the
// trials draw from the game's generator.
double ExpectedDamage(Game& g, Long attacker, Long target);

}  // namespace tv
