#pragma once
// Whole fights without a window: a situation file is loaded into a fresh game, each team is
// handed to the computer opponent or to a novice player, and the real turn sequencer and
// mechanics play it out with a view that draws nothing and never waits. Used by the fight runner
// tool, tests and benchmarks.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Types.h"

namespace tv {

enum class HeadlessOutcome { Victory, Draw, Defeat, NoResult };

// Who plays a team. The novice plays the fighters a player would: those the situation gives to
// the player, or every fighter of the team when it gives it none; the rest stay with the
// computer.
enum class TeamPlayer { Computer, Novice };

// Marks as human the fighters the novice plays and hands every other fighter to the computer.
void HandOverFighters(Game& g, TeamPlayer teamA, TeamPlayer teamB);

// "computer", "novice".
const char* TeamPlayerName(TeamPlayer player);

// The fights one of `shards` equal slices of a run holds: fights first .. first + count - 1.
struct FightSlice {
  int first = 0;
  int count = 0;
};
// Slice `shard` (1..shards) of `fights` fights; the slices together hold every fight once.
FightSlice ShardSlice(int fights, int shard, int shards);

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
  // Only this slice of the fights is played (ShardSlice); fight numbers and seeds stay those of
  // the whole run.
  int shard = 1, shards = 1;
  int threads = 1;
  long turnLimit = 2000;  // turns per fight before it stops without a result
  TeamPlayer teamA = TeamPlayer::Computer;
  TeamPlayer teamB = TeamPlayer::Computer;
  Long episode = 0;
  bool keepProtocol = true;
  // Fights played with the game's own generator, reseeded from the clock as in the real game:
  // what a player gets, never the same twice. The seeds are then only the fights' numbers.
  bool clockRandom = false;
  // Empty: the fights play in a private temporary program folder and keep their statistics and
  // logs in memory. Otherwise the fights write into this game folder, one at a time.
  std::filesystem::path gameFolder;
  // Called with each finished fight in the order of the fights, from the calling thread.
  std::function<void(const HeadlessFight&)> onFight;
};

struct HeadlessRunResult {
  bool ok = false;
  std::string error;  // why nothing was run
  FightSlice played;  // the fights of the run this result counts
  long victories = 0, draws = 0, defeats = 0, noResult = 0;
};

// Checks the situation once (a missing or damaged file, or one without a fighter on the field,
// is refused with a message), then runs the fights.
HeadlessRunResult RunHeadlessFights(const HeadlessRunOptions& options);

}  // namespace tv
