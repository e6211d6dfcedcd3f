#pragma once
// Fight snapshots: the running situation, saved after every player turn and at the stop of a
// fight, collected in the fight's archive FightLogs/<log name>.zip.
#include <string>

#include "core/Game.h"

namespace tv {

inline constexpr const char* FightLogsFolderName = "FightLogs";

// FightName + "_Fight_" + date stamp + "_" + time stamp + ".bxs", stamped now.
std::string SnapshotName(Game& g);
// Writes the snapshot into FightLogs and moves it into the fight's archive; when the archive
// cannot be written the snapshot stays beside it as a plain file. False only when no snapshot
// could be written at all.
bool TakeSnapshot(Game& g);

}  // namespace tv
