#pragma once
// Whether an attacker's selected blow can be struck at a target now: the checks of an attack in
// their fixed order, with the numbers behind them. The attack itself and the preview the player
// sees before a click both ask here, so the two always agree.
#include "core/Game.h"

namespace tv {

// The first check that fails, in the order they run.
enum class BlowRefusal {
  None,
  SandInEyes,    // the attacker is wiping sand out of its eyes
  TargetDown,    // the target is down and is not struck
  OutOfThrow,    // a surface action at a target beyond its reach
  OutOfReach,    // a blow at a target that is not a neighbour
  NoStone,       // the stone has been thrown and none is at hand
  PanelAction,   // putting out the light is done on the action panel, not on a fighter
  KnifeOnChild,  // an adult does not take a knife to a child
  PalmTooWeak,   // too unskilled for a palm strike
  PointsShort,   // the blow with its turn costs more points than are left
};

struct BlowCheck {
  BlowRefusal refusal = BlowRefusal::None;
  Long facing = -1;  // the facing the blow is struck in; -1 when the target is out of reach
  Long cost = 0;     // the blow's own price
  Long turning = 0;  // the turn towards the target before it
  Long points = 0;   // the attacker's action points
  Long price() const { return cost + turning; }
  bool operator==(const BlowCheck&) const = default;
};

// The facing 0..5 the attacker turns to for its selected blow at the target, or -1 when the
// target is out of reach (melee blows reach neighbours only, a stone four cells).
Long BlowFacing(const Game& g, Long attacker, Long target);

// Runs the checks of the attacker's selected blow at the target; show is true for a real action
// (only then is the knife held back from a child).
BlowCheck CheckBlow(const Game& g, Long attacker, Long target, bool show);

// What the protocol says after the attacker's name when the blow is refused; empty for the
// refusal that says nothing (the light), and for a blow that is not refused.
const char* RefusalWords(BlowRefusal refusal);

}  // namespace tv
