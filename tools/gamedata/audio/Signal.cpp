#include "Signal.h"

#include <algorithm>

namespace audio {

void mixInto(Signal& into, const Signal& part, double atSeconds, double gain) {
  const std::size_t start = samplesFor(atSeconds);
  if (into.size() < start + part.size()) into.resize(start + part.size(), 0.0);
  for (std::size_t i = 0; i < part.size(); ++i) into[start + i] += gain * part[i];
}

double smoothGate(double t, double start, double end, double rise, double fall) {
  if (t <= start || t >= end) return 0;
  if (t < start + rise) return 0.5 - 0.5 * std::cos(Pi * (t - start) / rise);
  if (t > end - fall) return 0.5 - 0.5 * std::cos(Pi * (end - t) / fall);
  return 1;
}

void saturate(Signal& s, double drive) {
  const double norm = std::tanh(drive);
  for (double& x : s) x = std::tanh(drive * x) / norm;
}

void finish(Signal& s, double peak, double fadeInSeconds, double fadeOutSeconds) {
  if (s.empty()) return;
  // A one-pole high-pass at about 15 Hz: a DC offset would thump when the sound starts.
  const double r = 1.0 - TwoPi * 15.0 / SampleRate;
  double prevIn = 0, prevOut = 0;
  for (double& x : s) {
    const double out = x - prevIn + r * prevOut;
    prevIn = x;
    prevOut = out;
    x = out;
  }
  const std::size_t fadeIn = std::min(s.size(), samplesFor(fadeInSeconds));
  const std::size_t fadeOut = std::min(s.size(), samplesFor(fadeOutSeconds));
  for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<double>(i) / fadeIn;
  for (std::size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
  double maxAbs = 0;
  for (double x : s) maxAbs = std::max(maxAbs, std::abs(x));
  if (maxAbs > 0)
    for (double& x : s) x *= peak / maxAbs;
}

}  // namespace audio
