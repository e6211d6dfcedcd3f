#include "core/Random.h"

#include <chrono>
#include <ctime>

namespace tv {

namespace {

double unitInterval(std::mt19937_64& engine) {
  // 53 random bits give every representable double of [0, 1) with a 2^-53 step; never 1.
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

}  // namespace

ClockRandom::ClockRandom() { Randomize(); }

double ClockRandom::Rnd() { return unitInterval(m_engine); }

void ClockRandom::Randomize() {
  // Seconds since midnight alone would repeat a sequence when two reseeds fall into the same
  // timer tick; mixing in the high-resolution clock and a counter keeps them apart.
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const std::uint64_t secondsSinceMidnight =
      static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  std::seed_seq seq{secondsSinceMidnight, ticks, ++m_reseeds};
  m_engine.seed(seq);
}

double SeededRandom::Rnd() { return unitInterval(m_engine); }

}  // namespace tv
