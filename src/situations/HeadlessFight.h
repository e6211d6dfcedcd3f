#pragma once
// Whole fights without a window: a situation file is loaded into a fresh game, every fighter is
// handed to the computer opponent, and the real turn sequencer and mechanics play it out with a
// view that draws nothing and never waits. Used by the fight runner tool, tests and benchmarks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Types.h"

namespace tv {

enum class HeadlessOutcome { Victory, Draw, Defeat, NoResult };

// "victory", "draw", "defeat", "no result" (for team Б).
const char* OutcomeName(HeadlessOutcome outcome);

struct HeadlessFight {
  int index = 0;  // 0-based number of the fight in its run
  std::uint64_t seed = 0;
  HeadlessOutcome outcome = HeadlessOutcome::NoResult;
  long computerTurns = 0;
  std::vector<std::string> protocol;  // UTF-8 lines, empty unless asked for
};

struct HeadlessRunOptions {
  std::filesystem::path situation;
  int fights = 1;
  std::uint64_t seed = 1;  // fight i plays with seed + i
  int threads = 1;
  long turnLimit = 2000;  // computer turns per fight before it stops without a result
  Long episode = 0;
  bool keepProtocol = true;
  // Empty: every fight gets a private temporary program folder (statistics, logs and snapshots
  // land there and are removed). Otherwise the fights write into this game folder, one at a time.
  std::filesystem::path gameFolder;
  // Called with each finished fight in the order of the fights, from the calling thread.
  std::function<void(const HeadlessFight&)> onFight;
};

struct HeadlessRunResult {
  bool ok = false;
  std::string error;  // why nothing was run
  long victories = 0, draws = 0, defeats = 0, noResult = 0;
};

// Checks the situation once (a missing or damaged file, or one without a fighter on the field,
// is refused with a message), then runs the fights.
HeadlessRunResult RunHeadlessFights(const HeadlessRunOptions& options);

}  // namespace tv
