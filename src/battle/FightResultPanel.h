#pragma once
// The panel that tells a decided fight, and what its buttons do. The result is recorded when the
// rules say; the panel follows at the end of the action that decided it, and the way out of the
// fight ("Ещё раз", "К эпизодам") waits for a moment when the turn flow may stop the fight.
#include "core/Game.h"

namespace tv {

inline constexpr const char* AgainCaption = "Ещё раз";
inline constexpr const char* EpisodesCaption = "К эпизодам";
inline constexpr const char* StayCaption = "Остаться";

// What the panel shows for the fight at hand: the outcome, how it came about, the figures of
// the fight and the way to the next episode. Compact once the player stays on a stopped fight.
ResultPanel DescribeFightResult(const Game& g);

// Shows the panel of a result an action has just decided.
void ShowDecidedResult(Game& g);
// The end of an action of the player: the panel of a result it decided, and a way out of the
// fight asked for meanwhile, carried out when the fight may stop now.
void AfterAction(Game& g);
// A way out of the fight has been asked for and waits for the fight to stop.
bool LeavingAsked(const Game& g);

// A press on one of the panel's buttons.
void ResultPanelPress(Game& g, ResultChoice choice);

// The fight has just stopped: back to the chooser, the same episode again, or the panel first
// when the player has a result still to see. byPlayer: stopped with "Конец боя", which after a
// result the player has seen goes straight back to the chooser.
void AfterFightStopped(Game& g, bool byPlayer);

// A fight begins: no panel, no figures.
void ForgetFightEnding(Game& g);

}  // namespace tv
