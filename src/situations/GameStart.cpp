/*
 * Sets up the caller's game in place: start state, then fight tables, then the results callback.
 */
#include "situations/GameStart.h"

#include "fight/BlowCatalogue.h"
#include "situations/EpisodeRecords.h"

namespace tv {

void InitialiseGame(Game& g, const StartupOptions& options) {
  PrepareStartState(g, options);
  InitFightTables(g.Tables);
  g.keepResult = RecordEpisodeResult;
}

}  // namespace tv
