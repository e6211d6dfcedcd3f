#include "core/Random.h"

#include <time.h>

namespace tv {

namespace {

// 53 random bits give every representable double of [0, 1) with a 2^-53 step; never 1.
double unitInterval(std::uint64_t bits) {
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

// The finaliser of SplitMix64: turns any 64-bit value, however regular (clock readings,
// counters), into one that looks random; one to one, so different inputs stay different.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// SplitMix64, the recommended way to fill a xoshiro state from one 64-bit seed.
std::uint64_t splitMix(std::uint64_t& x) {
  return mix(x += 0x9E3779B97F4A7C15ULL);
}

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

std::uint64_t entropy(const void* self) {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (...) {
    // A system without an entropy source still has the clock and this generator's address.
    return mix(SystemTimerNanoseconds()) ^ reinterpret_cast<std::uintptr_t>(self);
  }
}

}  // namespace

std::uint64_t SystemTimerNanoseconds() {
  // The coarse clock is read without leaving user space and ticks every few milliseconds, as the
  // game's timer always has; reseeds within one tick are told apart by their count.
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL +
         static_cast<std::uint64_t>(now.tv_nsec);
}

ClockRandom::ClockRandom(TimeSource now) : m_now(now), m_salt(mix(entropy(this))) {
  Randomize();
}

void ClockRandom::Randomize() {
  // The new state depends only on the clock, the count and the salt, never on the draws before:
  // each reseed starts afresh.
  std::uint64_t seed = mix(m_salt ^ m_now());
  seed = mix(seed ^ ++m_reseeds);
  for (std::uint64_t& word : m_state) word = splitMix(seed);
}

double ClockRandom::Rnd() {
  std::array<std::uint64_t, 4>& s = m_state;
  const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return unitInterval(result);
}

double SeededRandom::Rnd() {
  return unitInterval(m_engine());
}

}  // namespace tv
