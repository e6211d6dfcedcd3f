#pragma once
// Mono sample buffers and the small arithmetic every sound is built from. Sounds are made at one
// fixed rate so that the same program always writes the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;
inline constexpr double TwoPi = 2.0 * Pi;

using Signal = std::vector<double>;

inline std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * SampleRate));
}

inline double timeOf(std::size_t index) {
  return static_cast<double>(index) / SampleRate;
}

inline Signal silence(double seconds) {
  return Signal(samplesFor(seconds), 0.0);
}

// Adds `part` into `into` starting at `atSeconds`, growing `into` when the part runs past its end.
void mixInto(Signal& into, const Signal& part, double atSeconds, double gain = 1.0);

// A seeded generator of its own for every sound: no sound depends on another one's draws.
class Noise {
 public:
  explicit Noise(std::uint64_t seed)
      : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  // Uniform in [0, 1).
  double uniform() {
    // splitmix64: tiny, well mixed and identical on every platform.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
  double white() { return 2.0 * uniform() - 1.0; }
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  int below(int n) { return static_cast<int>(uniform() * n); }

 private:
  std::uint64_t m_state;
};

// Attack then exponential decay: the envelope of anything struck.
inline double strikeEnvelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A smooth rise, hold and fall (raised-cosine edges) between `start` and `end`.
double smoothGate(double t, double start, double end, double rise, double fall);

// Applies soft saturation, for sounds that should feel physical rather than clean.
void saturate(Signal& s, double drive);

// Brings the last `seconds` down to exactly zero along a raised cosine. A part that is cut off
// while it still sounds would step to silence and tick; every part ends through this instead.
void fadeOut(Signal& s, double seconds);

// Every sound effect is brought to this loudness (the loudest 400 ms, K-weighted, in LUFS; see
// levels/Loudness.h), so that none jumps out of the others whatever its peak.
inline constexpr double TargetLoudness = -18.0;
// The highest sample a finished sound may reach (-1 dBFS): room for the converter's overshoot.
inline constexpr double PeakCeiling = 0.89;

// Removes DC, fades both ends, brings the sound to TargetLoudness and, where a sharp strike would
// then pass PeakCeiling, holds that strike's peak down for a moment.
void finish(Signal& s, double fadeInSeconds = 0.003, double fadeOutSeconds = 0.05);

}  // namespace audio
