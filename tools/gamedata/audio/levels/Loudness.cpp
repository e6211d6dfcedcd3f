#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levels {
namespace {

constexpr double Silent = -200;

// A biquad in direct form I; the coefficients are normalised by a0.
struct Biquad {
  double b0, b1, b2, a1, a2;
  void run(std::vector<double>& x) const {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
      const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = y;
    }
  }
};

// The two K-weighting stages designed for any rate from their analogue prototypes, so that
// they match the published 48 kHz coefficients there and keep the same curve at 44.1 kHz.
Biquad headShelf(int rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad bassCut(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

}  // namespace

double decibels(double amplitude) {
  return amplitude > 0 ? 20.0 * std::log10(amplitude) : Silent;
}

double peakDbfs(const std::vector<double>& samples) {
  double peak = 0;
  for (double x : samples) peak = std::max(peak, std::abs(x));
  return decibels(peak);
}

double rmsDbfs(const std::vector<double>& samples) {
  if (samples.empty()) return Silent;
  double sum = 0;
  for (double x : samples) sum += x * x;
  return decibels(std::sqrt(sum / static_cast<double>(samples.size())));
}

double tailPeakDbfs(const std::vector<double>& samples, int rate, double seconds) {
  const auto count =
      std::min(samples.size(), static_cast<std::size_t>(std::lround(seconds * rate)));
  return peakDbfs(std::vector<double>(samples.end() - static_cast<long>(count), samples.end()));
}

std::vector<double> kWeighted(const std::vector<double>& samples, int rate) {
  std::vector<double> out = samples;
  headShelf(rate).run(out);
  bassCut(rate).run(out);
  return out;
}

double maxMomentaryLoudness(const std::vector<double>& samples, int rate) {
  const std::vector<double> k = kWeighted(samples, rate);
  // Running sums of the squares make every window one subtraction.
  std::vector<double> energyBefore(k.size() + 1, 0.0);
  for (std::size_t i = 0; i < k.size(); ++i) energyBefore[i + 1] = energyBefore[i] + k[i] * k[i];
  const long window = std::lround(0.4 * rate), hop = std::lround(0.01 * rate);
  const long size = static_cast<long>(k.size());
  double loudest = 0;
  // Windows start from before the sound to after it, so a short sound fits whole in one.
  for (long start = -window + hop; start < size; start += hop) {
    const auto from = static_cast<std::size_t>(std::clamp(start, 0L, size));
    const auto to = static_cast<std::size_t>(std::clamp(start + window, 0L, size));
    loudest = std::max(loudest, energyBefore[to] - energyBefore[from]);
  }
  const double meanSquare = loudest / static_cast<double>(window);
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : Silent;
}

}  // namespace levels
