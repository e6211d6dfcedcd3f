#pragma once
// The tips of the first fights: short notes that tell a newcomer what the screen does not, each
// at the moment it applies, once per player. They are offered only where the program asks for
// them (a fight the player plays through the game's windows, with tips on) and only for the
// player's own real actions, never while the computer tries its plans.
#include <optional>
#include <string>

#include "core/Game.h"

namespace tv {

enum class TipKind {
  FightStart,    // the player's first turn: your fighter, the lamps, how a turn ends
  FirstMove,     // move mode: the price on the cell, what turning costs
  FirstStrike,   // strike mode: blows 1-5, the punch's speeds and price, the aim
  RefusedBlow,   // the first blow that could not be struck
  Surprise,      // the player's blow took the enemy by surprise: why it hit so hard
  Fall,          // the first fighter who went down
  LightAllowed,  // the first episode: the light can now be put out for a victory
};

struct Tip {
  TipKind kind = TipKind::FightStart;
  std::string name;  // kept in the preferences once shown
  std::string title;
  std::string text;
};

// The tip of that kind as it reads for this game (the first one names the player's fighter).
Tip DescribeTip(const Game& g, TipKind kind);

// Shows the tip now if it applies: tips are wanted, the player has not switched them off nor
// seen this one, and no other tip is showing. The tip is then remembered as seen.
void OfferTip(Game& g, TipKind kind);

// "Больше не подсказывать": no tip is shown any more, now or in later runs.
void StopTips(Game& g);

// The tips that belong to the start of a player's turn (the first turn, the light switch of the
// first episode once it means a victory).
void OfferTurnStartTips(Game& g);

}  // namespace tv
