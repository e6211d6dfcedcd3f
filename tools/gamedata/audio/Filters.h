#pragma once
// Filters whose frequency may change at every sample: voices glide between vowels and a blade's
// swish sweeps upwards, so none of them caches coefficients.
#include <vector>

#include "Signal.h"

namespace audio {

// A two-pole resonance with a given centre and bandwidth and unit gain at DC: one formant.
class Resonator {
 public:
  double process(double x, double frequency, double bandwidth);

 private:
  double m_y1 = 0, m_y2 = 0;
};

// Topology-preserving state-variable filter: stays stable while its cutoff is swept.
class StateVariableFilter {
 public:
  struct Outputs {
    double low, band, high;
  };
  Outputs process(double x, double cutoff, double q);

 private:
  double m_ic1 = 0, m_ic2 = 0;
};

class OnePoleLowPass {
 public:
  double process(double x, double cutoff);

 private:
  double m_y = 0;
};

// A small room: parallel damped combs into series all-passes. Sized by `roomScale` (1 = a gym).
class Room {
 public:
  explicit Room(double roomScale, double damping = 0.35, double feedback = 0.78);
  double process(double x);

 private:
  struct Line {
    std::vector<double> buffer;
    std::size_t position = 0;
    double store = 0;
  };
  std::vector<Line> m_combs;
  std::vector<Line> m_allPasses;
  double m_damping, m_feedback;
};

// Adds the room to a sound and lets its tail ring out for `tailSeconds`.
void addRoom(Signal& s, double roomScale, double wet, double tailSeconds);

// Noise filtered through a band around `centre`, shaped by a struck envelope. The last 30% fade
// out, so a burst cut short still dies away.
Signal noiseBurst(Noise& noise, double seconds, double centre, double q, double attack,
                  double decay);

// A struck solid: partials with their own frequencies, levels and decay times. Like a burst, its
// last 30% fade out.
struct Partial {
  double frequency, level, decay;
};
Signal modalHit(const std::vector<Partial>& partials, double seconds);

}  // namespace audio
