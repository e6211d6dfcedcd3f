#pragma once
// The game's one source of chance. Every rule draws through Rnd(); the rules reseed it from
// the clock at start-up, at every turn start and at every blow, which Randomize() stands for.
#include <cstdint>
#include <random>

namespace tv {

class Random {
 public:
  virtual ~Random() = default;
  // A uniform number in [0, 1), drawn anew at every call.
  virtual double Rnd() = 0;
  // Reseed from the system timer (seconds since midnight, as the game has always done).
  virtual void Randomize() = 0;
  // Rnd as a single-precision number, for the few rules that draw that way.
  float RndSingle() { return static_cast<float>(Rnd()); }
};

// The generator of the real game: reseeded from the clock whenever the rules ask.
class ClockRandom : public Random {
 public:
  ClockRandom();
  double Rnd() override;
  void Randomize() override;

 private:
  std::mt19937_64 m_engine;
  std::uint64_t m_reseeds = 0;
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
