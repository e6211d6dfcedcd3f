/*
 * Writes the battle through WriteSituation to a stamped file, zips it and deletes the loose copy.
 * CurrentFolder is set first, since both file names resolve against it, and is not put back.
 */
#include "situations/Snapshot.h"

#include <system_error>

#include "files/ZipArchive.h"
#include "protocol/Protocol.h"
#include "situations/SituationFile.h"

namespace tv {

std::string SnapshotName(Game& g) {
  return FileNamePart(g.FightName) + "_Fight_" + DateStamp(g.clock().ShortDateText()) + "_" +
         TimeStamp(g.clock().TimeText()) + ".bxs";
}

bool TakeSnapshot(Game& g) {
  g.Files.CurrentFolder = g.Files.writePath(FightLogsFolderName);
  if (!g.Files.makeWriteFolder(FightLogsFolderName)) return false;
  std::error_code ec;

  const std::filesystem::path snapshot = g.Files.resolve(SnapshotName(g));
  if (!WriteSituation(g, snapshot)) return false;
  if (AddFileToZip(g.Files.resolve(g.Log.FightLogName + ".zip"), snapshot)) {
    // A failed delete ends in ec and leaves the result true.
    std::filesystem::remove(snapshot, ec);
  }
  return true;
}

}  // namespace tv
