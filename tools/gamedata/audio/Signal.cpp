#include "Signal.h"

#include <algorithm>

#include "Loudness.h"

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

void fadeOut(Signal& s, double seconds) {
  const std::size_t n = std::min(s.size(), samplesFor(seconds));
  // Sample i from the end gets the gain of a cosine i / n of the way up: the last one is zero.
  for (std::size_t i = 0; i < n; ++i)
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(Pi * static_cast<double>(i) / n);
}

namespace {

double gainToTarget(const Signal& s) {
  const double loudness = levels::maxMomentaryLoudness(s, SampleRate);
  return std::pow(10.0, (TargetLoudness - loudness) / 20.0);
}

// A peak limiter without pumping: the gain every sample needs is taken as the minimum over 2 ms
// either side and then averaged over 1 ms either side, so it dips smoothly just before a strike
// that is too loud and recovers just after it. The average of minima that all include a sample's
// own need can never exceed that need, so no sample ends above the ceiling.
void limitPeaks(Signal& s, double ceiling) {
  const std::size_t reach = samplesFor(0.001);
  const std::size_t n = s.size();
  std::vector<double> need(n), lowest(n);
  for (std::size_t i = 0; i < n; ++i)
    need[i] = std::abs(s[i]) > ceiling ? ceiling / std::abs(s[i]) : 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i >= 2 * reach ? i - 2 * reach : 0;
    const std::size_t to = std::min(n, i + 2 * reach + 1);
    lowest[i] = *std::min_element(need.begin() + static_cast<long>(from),
                                  need.begin() + static_cast<long>(to));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = i >= reach ? i - reach : 0;
    const std::size_t to = std::min(n, i + reach + 1);
    double sum = 0;
    for (std::size_t k = from; k < to; ++k) sum += lowest[k];
    s[i] *= sum / static_cast<double>(to - from);
  }
}

}  // namespace

void finish(Signal& s, double fadeInSeconds, double fadeOutSeconds) {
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
  for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<double>(i) / fadeIn;
  fadeOut(s, fadeOutSeconds);
  // Limiting takes a little loudness away, so the gain is found again: three rounds bring the
  // sound to within a few hundredths of a decibel.
  for (int round = 0; round < 3; ++round) {
    const double gain = gainToTarget(s);
    if (!std::isfinite(gain)) return;
    for (double& x : s) x *= gain;
    limitPeaks(s, PeakCeiling);
  }
}

}  // namespace audio
