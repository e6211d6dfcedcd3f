#pragma once
// The game's one source of chance. Every rule draws through Rnd(); the rules reseed it from
// the clock at start-up, at every turn start and at every real blow, which Randomize() stands
// for (the blows a computer's search only simulates go on with the running sequence).
#include <array>
#include <cstdint>
#include <random>

namespace tv {

class Random {
 public:
  virtual ~Random() = default;
  // A uniform number in [0, 1), drawn anew at every call.
  virtual double Rnd() = 0;
  // Reseed from the system timer, as the game has always done.
  virtual void Randomize() = 0;
  // Rnd as a single-precision number, for the few rules that draw that way.
  float RndSingle() { return static_cast<float>(Rnd()); }
};

// Nanoseconds of the system's wall clock, read the cheapest way the system offers.
std::uint64_t SystemTimerNanoseconds();

// The generator of the real game: reseeded from the clock whenever the rules ask, at every turn
// start and real blow, so a reseed is only a clock reading hashed into a small state; every
// reseed still starts a fresh, independent sequence.
class ClockRandom : public Random {
 public:
  using TimeSource = std::uint64_t (*)();
  explicit ClockRandom(TimeSource now = &SystemTimerNanoseconds);
  double Rnd() override;
  void Randomize() override;

 private:
  TimeSource m_now;
  // Drawn once from the system's entropy, and mixed once: two generators reseeded in the same
  // clock tick (the headless runner's threads) still go separate ways.
  std::uint64_t m_salt;
  // Counts the reseeds, so that reseeds within one tick of a coarse clock differ as well.
  std::uint64_t m_reseeds = 0;
  std::array<std::uint64_t, 4> m_state{};  // xoshiro256**
};

// A generator with a fixed seed that ignores reseeding, so that a run can be repeated
// exactly (the headless runner, benchmarks, balance measurements).
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
  double Rnd() override;
  void Randomize() override {}

 private:
  std::mt19937_64 m_engine;
};

}  // namespace tv
