#pragma once
// The arithmetic of a turn's start and end: whose turn it is, the points granted, the recovery
// at the start and the rest at the end.
#include "core/Game.h"

namespace tv {

// The row after CurrentFighter (wrapping to 1) that is on the field and not lying. When none
// is, the search stops after looking at every row once: back at its start it takes that row,
// and starting from 0 it ends on the last row.
Long ChooseNextFighter(const Game& g);
// Int(Velocity - PointDebt + SavedPoints / 4 + 0.5), at least 1; clears the carried points.
void GrantActionPoints(Fighter& f);
// A fighter that is not bleeding and still stands recovers towards half its endurance.
void RecoverAtTurnStart(Fighter& f);
// Unspent points rest a fighter that is not bleeding towards 80 % of its endurance.
void RestAtEndOfTurn(Fighter& f);
// In the fifth episode the children hold back while the fighter of row 10 has not come near.
bool ChildHoldsBack(const Game& g, Long n);

}  // namespace tv
