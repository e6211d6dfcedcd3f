// The game's clock-seeded generator: uniform draws, and a reseed that starts a fresh sequence
// independent of what came before, even when the clock has not moved. The chi-square bounds
// are those a fair generator exceeds once in a million runs.
#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tv {
namespace {

std::uint64_t frozenClock() {
  return 1234567890123ULL;
}

// Chi-square of counts against equal expectations.
double chiSquare(const std::vector<long>& counts) {
  long total = 0;
  for (long c : counts) total += c;
  const double expected = static_cast<double>(total) / static_cast<double>(counts.size());
  double sum = 0;
  for (long c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

constexpr int Bins = 20;
constexpr double UniformBound = 63.68;  // 19 degrees of freedom
constexpr int PairBins = 4;
constexpr double PairBound = 56.49;  // 15 degrees of freedom: 16 cells of pairs

int bin(double r, int bins) {
  return static_cast<int>(r * bins);
}

struct Counts {
  std::vector<long> single = std::vector<long>(Bins, 0);
  std::vector<long> pairs = std::vector<long>(PairBins * PairBins, 0);
  bool inRange = true;
  double previous = -1;

  void add(double r) {
    inRange = inRange && r >= 0.0 && r < 1.0;
    ++single[static_cast<std::size_t>(bin(r, Bins))];
    if (previous >= 0) {
      ++pairs[static_cast<std::size_t>(bin(previous, PairBins) * PairBins + bin(r, PairBins))];
    }
    previous = r;
  }
};

TEST(ClockRandom, DrawsAreUniformAndSuccessiveDrawsIndependent) {
  ClockRandom random;
  Counts counts;
  for (int i = 0; i < 100000; ++i) counts.add(random.Rnd());
  EXPECT_TRUE(counts.inRange);
  EXPECT_LT(chiSquare(counts.single), UniformBound);
  EXPECT_LT(chiSquare(counts.pairs), PairBound);
}

// Within one tick of the clock (a coarse clock, or a fast computer turn) every reseed still
// starts anew: the first draws after successive reseeds, and the last draw before a reseed with
// the first after it, behave as independent uniform draws.
TEST(ClockRandom, EachReseedStartsAFreshSequenceEvenWithinOneClockTick) {
  for (const ClockRandom::TimeSource clock : {&frozenClock, &SystemTimerNanoseconds}) {
    ClockRandom random(clock);
    Counts firstDraws;
    Counts acrossReseeds;
    for (int i = 0; i < 40000; ++i) {
      random.Randomize();
      const double first = random.Rnd();
      firstDraws.add(first);
      acrossReseeds.previous = -1;
      acrossReseeds.add(random.Rnd());
      random.Randomize();
      acrossReseeds.add(random.Rnd());
    }
    EXPECT_TRUE(firstDraws.inRange);
    EXPECT_LT(chiSquare(firstDraws.single), UniformBound);
    EXPECT_LT(chiSquare(firstDraws.pairs), PairBound);
    EXPECT_LT(chiSquare(acrossReseeds.pairs), PairBound);
  }
}

TEST(ClockRandom, TwoGeneratorsOnOneFrozenClockGoSeparateWays) {
  ClockRandom one(&frozenClock);
  ClockRandom other(&frozenClock);
  int same = 0;
  for (int i = 0; i < 1000; ++i) {
    if (i % 10 == 0) {
      one.Randomize();
      other.Randomize();
    }
    same += one.Rnd() == other.Rnd();
  }
  EXPECT_EQ(same, 0);
}

}  // namespace
}  // namespace tv
