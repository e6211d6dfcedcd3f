#pragma once
// The coded values of the fighter record and the fight state under their names. Each is an
// enum over the stored type, so it compares with and is assigned to the stored field as it is:
// the records keep their layout and a damaged file may still bring any other number, which the
// rules that index tables check for themselves.
#include "core/Types.h"

namespace tv {

// The battlefield: the entries of the surface list, in its order.
namespace Surface {
enum Code : Long { Desert = 0, Glade = 1, Slabs = 2, Gym = 3 };
}  // namespace Surface

// The result already recorded for the running fight.
namespace FightResult {
enum Code : Byte { None = 0, Victory = 1, Neutral = 2, Defeat = 3 };
}  // namespace FightResult

// A fighter on its feet takes turns; one lying is out of the fight until it is restored.
namespace Status {
enum Code : Long { Fighting = 0, Lying = 1 };
}  // namespace Status

// The permissions of a fight, as indexes of Rules; the other twelve have no effect.
namespace Rule {
enum Index : int { Push = 0, Palm = 1, CriticalOrgans = 2, Kick = 3 };
}  // namespace Rule

// Facings and steps, counter-clockwise from the right; Y grows upward on the screen.
namespace Direction {
enum Code : Long { Right = 0, UpRight = 1, UpLeft = 2, Left = 3, DownLeft = 4, DownRight = 5 };
inline constexpr Long Count = 6;
}  // namespace Direction

// What stands on a cell of the occupancy grid.
namespace CellUse {
enum Code : Long { Free = 0, Blocked = 1, LyingFighter = 2 };
}  // namespace CellUse

// What a click on the battlefield does during a fight.
namespace ActionMode {
enum Code : Byte { Move = 0, Examine = 1, Strike = 2 };
inline constexpr Byte Count = 3;
}  // namespace ActionMode

}  // namespace tv
