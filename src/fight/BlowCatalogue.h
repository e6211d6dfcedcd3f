#pragma once
// The repertoire of blows: codes, prices in action points, strength before the roll, and the
// balance table that turns a hit into a stumble or a fall.
#include "core/Game.h"

namespace tv {

enum BlowTypeCode : Long { Punch = 0, Palm = 1, Push = 2, SurfaceAction = 3, KickBlow = 4 };

void InitFightTables(FightTables& tables);
// BalanceTable entry for outcome class k 0..4, target and attacker classes 1..3.
Byte BalanceLevel(const FightTables& tables, Long k, Long targetClass, Long attackerClass);
Long BlowCost(const Game& g, Long n);
double BlowStrength(const Game& g, Long n);
bool IsUnrestrained(const Game& g, Long n);

}  // namespace tv
