#pragma once
// The tally of a run of headless fights as one line of JSON, so that the slices of one run,
// played on as many machines as a balance sweep needs, can be added up again: what was played
// (situation, its digest, episode, who played each team, the seeds) and by which program, and the
// four counts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tv {

struct FightTally {
  std::string program = "taliveria-fight";
  std::string version;
  std::string label;      // "episode 1" in a run over every episode, else empty
  std::string situation;  // the situation's file name
  std::string digest;     // of the situation file's bytes (SituationDigest)
  long episode = 0;
  std::string teamA = "computer", teamB = "computer";
  // "seeded": fight i plays with seed + i; "clock": the game's own generator, seeded from the
  // clock, so that the seeds only number the fights.
  std::string generator = "seeded";
  long turnLimit = 0;
  std::uint64_t seed = 1;  // seed of the run's first fight
  long fights = 0;         // fights of the whole run
  long shard = 1, shards = 1;
  // The seeds this tally covers: firstSeed .. firstSeed + seedCount - 1.
  std::uint64_t firstSeed = 1;
  long seedCount = 0;
  long victories = 0, draws = 0, defeats = 0, noResult = 0;

  bool operator==(const FightTally&) const = default;
};

// "victories V, draws N, defeats D, no result R", the line scripts read.
std::string TallyLine(long victories, long draws, long defeats, long noResult);
// The tally line, after "label: " when the tally has a label.
std::string TallyLine(const FightTally& tally);

// A short fingerprint of the bytes a situation is read from (hexadecimal); empty when the file
// cannot be read.
std::string SituationDigest(const std::filesystem::path& file);

// One JSON object on one line, without the line end.
std::string TallyToJson(const FightTally& tally);
// Every tally object of the text, in order (objects are separated by white space); false, with
// the reason, for text that is not such a sequence of objects or lacks one of their members.
bool ReadTallies(const std::string& text, std::vector<FightTally>& tallies, std::string& error);
// The tallies of a file, as ReadTallies reads its text; false, with the reason, also for a file
// that cannot be read (a pipe, a device, a folder) or is larger than any file of tallies.
bool ReadTallyFile(const std::filesystem::path& file, std::vector<FightTally>& tallies,
                   std::string& error);
inline constexpr std::size_t TallyFileLimit = 16 * 1024 * 1024;

// Adds up the shards of each run (one run per label) into one tally per run, ordered by episode.
// False, with the reason, when shards of one run disagree on what was played, overlap, or leave
// seeds of the run unplayed.
bool MergeTallies(const std::vector<FightTally>& shards, std::vector<FightTally>& merged,
                  std::string& error);

}  // namespace tv
