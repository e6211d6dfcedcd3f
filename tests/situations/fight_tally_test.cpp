// Tallies of headless fights as JSON: the slices of a run, the round trip of a tally, text that is
// refused, and adding up shards (in any order, refusing overlaps, gaps, a missing last shard and
// shards of different runs).
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "situations/FightTally.h"
#include "situations/HeadlessFight.h"
#include "situations/SituationFile.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

// Walks the slices in order, each having to begin where the one before ended, which rules out gaps
// and overlaps together.
TEST(ShardSlice, CutsTheFightsIntoEqualSlicesThatCoverEachFightOnce) {
  for (const int fights : {1, 7, 10, 1000}) {
    for (const int shards : {1, 3, 4, 16}) {
      int next = 0;
      for (int k = 1; k <= shards; ++k) {
        const FightSlice s = ShardSlice(fights, k, shards);
        EXPECT_EQ(s.first, next) << fights << " in " << shards << ", shard " << k;
        // Slices differ by one fight at most: 10 fights in 4 shards give slices of 2 or 3, and 7
        // fights in 16 shards give slices of 0 or 1.
        EXPECT_GE(s.count, fights / shards);
        EXPECT_LE(s.count, fights / shards + 1);
        next = s.first + s.count;
      }
      EXPECT_EQ(next, fights) << fights << " in " << shards;
    }
  }
  // Shards are numbered from 1 to the number of shards; a number outside that range gets an empty
  // slice.
  EXPECT_EQ(ShardSlice(10, 0, 4).count, 0);
  EXPECT_EQ(ShardSlice(10, 5, 4).count, 0);
}

// Makes one shard of a run of 10 fights with seeds 5 to 14. Every victory not given counts as a
// defeat, so the results add up to the shard's count as long as victories does not exceed it.
FightTally shardOf(std::uint64_t firstSeed, long count, long victories) {
  FightTally t;
  t.version = "1.2";
  t.label = "episode 1";
  t.situation = "1.bxs";
  t.digest = "00ff";
  t.teamB = "novice";
  t.turnLimit = 2000;
  t.seed = 5;
  t.fights = 10;
  t.firstSeed = firstSeed;
  t.seedCount = count;
  t.victories = victories;
  t.defeats = count - victories;
  return t;
}

TEST(FightTally, ReadsBackWhatItWrites) {
  FightTally t = shardOf(9, 3, 2);
  // Quotes, a backslash, a tab and Cyrillic letters have to survive the escaping.
  t.label = "эпизод \"2\"\\\t";
  // This seed is too large for a signed 64-bit number and would be rounded in a double, so it
  // comes back intact only when read as an unsigned whole number.
  t.seed = 18446744073709551000ull;
  t.draws = 1;
  t.defeats = 0;
  const std::string json = TallyToJson(t);
  // A tally stays on one line, so several can stand one below the other in a file; the reader also
  // takes spaces and "\r\n" between them.
  EXPECT_EQ(json.find('\n'), std::string::npos);
  std::vector<FightTally> back;
  std::string error;
  ASSERT_TRUE(ReadTallies(json + "\n  " + json + "\r\n", back, error)) << error;
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], t);
  EXPECT_EQ(back[1], t);
  EXPECT_EQ(TallyLine(t), t.label + ": victories 2, draws 1, defeats 0, no result 0");
  t.label.clear();
  EXPECT_EQ(TallyLine(t), "victories 2, draws 1, defeats 0, no result 0");
}

TEST(FightTally, RefusesTextThatIsNoTally) {
  const std::string good = TallyToJson(shardOf(5, 10, 4));
  std::string missing = good;
  // Renaming the key leaves valid JSON without "draws", so the refusal must name the absent key.
  missing.replace(missing.find("\"draws\""), 7, "\"drawn\"");
  std::string negative = good;
  negative.replace(negative.find("\"draws\":0"), 9, "\"draws\":-1");
  // Each text is paired with a piece of the message it must give. In the third row a good tally
  // comes first, so one bad tally refuses the whole text.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"[1, 2]", "begin with {"},
      {good.substr(0, good.size() - 1), "end with }"},
      {good + " {42:1}", "string was expected"},
      {"{\"label\":\"open}", "end with \""},
      {"{\"label\":\"a\\qb\"}", "unknown escape"},
      {"{\"label\":\"\\ud800\"}", "surrogate"},
      {"{\"victories\":1.5}", "whole number"},
      {missing, "\"draws\""},
      {negative, "\"draws\""},
  };
  for (const auto& [text, reason] : bad) {
    std::vector<FightTally> read;
    std::string error;
    EXPECT_FALSE(ReadTallies(text, read, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
  }
  std::vector<FightTally> none;
  std::string error;
  // Blank text is no error: it reads as an empty list.
  EXPECT_TRUE(ReadTallies(" \n", none, error));
  EXPECT_TRUE(none.empty());
}

TEST(MergeTallies, AddsUpTheShardsOfEachRunInAnyOrder) {
  FightTally otherEpisode = shardOf(5, 10, 1);
  otherEpisode.label = "episode 2";
  otherEpisode.episode = 1;
  // The shards of episode 1 cover seeds 8..11, 5..7, none and 12..14. Their victories are 3 + 1 +
  // 0 + 2 = 6 and their defeats 1 + 2 + 0 + 1 = 4. The empty shard shares its first seed with a
  // full one and must not count as an overlap.
  const std::vector<FightTally> shards = {otherEpisode, shardOf(8, 4, 3), shardOf(5, 3, 1),
                                          shardOf(12, 0, 0), shardOf(12, 3, 2)};
  std::vector<FightTally> merged;
  std::string error;
  ASSERT_TRUE(MergeTallies(shards, merged, error)) << error;
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(TallyLine(merged[0]), "episode 1: victories 6, draws 0, defeats 4, no result 0");
  EXPECT_EQ(merged[0].firstSeed, 5u);
  EXPECT_EQ(merged[0].seedCount, 10);
  // The sum stands as a whole run, no longer as a shard of one.
  EXPECT_EQ(merged[0].shards, 1);
  EXPECT_EQ(TallyLine(merged[1]), "episode 2: victories 1, draws 0, defeats 9, no result 0");
}

TEST(MergeTallies, RefusesOverlapsGapsAMissingEndAndDifferentRuns) {
  // The label stays the same and the digest differs, so the label alone does not make two shards
  // one run.
  FightTally otherRun = shardOf(8, 7, 3);
  otherRun.digest = "00fe";
  FightTally clock = shardOf(8, 7, 3);
  clock.generator = "clock";
  FightTally wrongCount = shardOf(8, 7, 3);
  // 3 victories and 1 defeat make 4 results for 7 seeds.
  wrongCount.defeats = 1;
  // The whole run is seeds 5..14. In the first case 5..8 meets 8..14 at seed 8; in the third 5..6
  // and 8..14 leave out seed 7.
  const std::vector<std::pair<std::vector<FightTally>, std::string>> cases = {
      {{shardOf(5, 4, 1), shardOf(8, 7, 3)}, "overlapping shards, seeds 8..8"},
      {{shardOf(5, 3, 1), shardOf(5, 3, 1), shardOf(8, 7, 3)}, "overlapping shards, seeds 5..7"},
      {{shardOf(5, 2, 1), shardOf(8, 7, 3)}, "missing, seeds 7..7 were not played"},
      {{shardOf(8, 7, 3)}, "missing, seeds 5..7"},
      {{shardOf(5, 3, 1), shardOf(8, 4, 3)}, "missing, seeds 12..14"},
      {{shardOf(5, 3, 1), shardOf(8, 8, 3)}, "outside the run's 5..14"},
      {{shardOf(5, 3, 1), otherRun}, "different runs"},
      {{shardOf(5, 3, 1), clock}, "different runs"},
      {{shardOf(5, 3, 1), wrongCount}, "do not add up"},
  };
  for (const auto& [shards, reason] : cases) {
    std::vector<FightTally> merged;
    std::string error;
    EXPECT_FALSE(MergeTallies(shards, merged, error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_EQ(error.rfind("episode 1: ", 0), 0u) << error;
  }
}

TEST(SituationDigest, TellsFilesApartByTheirBytes) {
  test::TestFolder folder;
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return SituationDigest(folder / name);
  };
  // The length is given because the text holds a zero byte, at which a plain literal would end.
  const std::string a = write("a.bxs", std::string("one\0two", 7));
  EXPECT_EQ(a.size(), 16u);
  EXPECT_EQ(write("b.bxs", std::string("one\0two", 7)), a);
  EXPECT_NE(write("c.bxs", std::string("one\0twp", 7)), a);
  EXPECT_EQ(SituationDigest(folder / "missing.bxs"), "");
  // Only the bytes a situation is read from count: what lies beyond never reaches a fight.
  const std::string largest(LargestSituation, '\x01');
  // Bytes past LargestSituation leave the digest unchanged, while one byte fewer within it changes
  // the digest.
  EXPECT_EQ(write("long.bxs", largest + "beyond"), write("largest.bxs", largest));
  EXPECT_NE(write("shorter.bxs", largest.substr(1)), write("largest.bxs", largest));
}

}  // namespace
}  // namespace tv
