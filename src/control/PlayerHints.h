#pragma once
// What the player is told beside the protocol's own lines when something is refused or works
// differently from a click on the field: the reasons with their numbers, and the two actions of
// the fourth blow type that are done on the action panel.
#include <string>

#include "core/Game.h"

namespace tv {

// Points the panel's two actions need.
inline constexpr Long PanelActionPrice = 6;

// CurrentFighter's fourth blow type is done by a click on the panel: putting out the light in
// the gym, looking for a stone on the slabs once the stone is gone.
bool PanelActionSelected(const Game& g);
// "щёлкните по панели, чтобы …" for the selected panel action; empty when none is selected.
std::string PanelActionHint(const Game& g);
// Why the panel's action was refused: the points it needs and those left.
std::string PanelPointsHint(const Game& g);

// Why a click on the cell in move mode moves nobody; empty when the move is made (or the cell
// is the fighter's own).
std::string MoveHint(const Game& g, Long x, Long y);

}  // namespace tv
