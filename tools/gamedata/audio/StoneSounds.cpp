// Stones and stone slabs: a body or a stone slamming down, a stone bouncing away, a handful
// of pebbles scooped up.
#include <cmath>

#include "Filters.h"
#include "Sounds.h"

namespace audio {
namespace {

// The ring of a small stone striking a slab; every strike lands a little differently.
Signal stoneClick(Noise& noise, double level) {
  std::vector<Partial> partials;
  for (double base : {1850.0, 2900.0, 4100.0, 5600.0, 7300.0}) {
    partials.push_back({base * noise.between(0.88, 1.12), level * noise.between(0.4, 1.0),
                        noise.between(0.006, 0.02)});
  }
  Signal s = modalHit(partials, 0.08);
  mixInto(s, noiseBurst(noise, 0.01, 3500, 0.7, 0.0002, 0.0015), 0, 1.5 * level);
  return s;
}

// Something heavy meets the slabs: a dull thud under the crack of stone on stone, then grit.
Signal slamOnSlabs() {
  Noise noise(61);
  Signal s = silence(0.45);
  double phase = 0;
  OnePoleLowPass dull;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    phase += TwoPi * (62 + 90 * std::exp(-t / 0.03)) / SampleRate;
    s[i] = std::sin(phase) * strikeEnvelope(t, 0.002, 0.11) +
           1.4 * dull.process(noise.white(), 400) * strikeEnvelope(t, 0.001, 0.05);
  }
  const std::vector<Partial> slab = {{430, 0.35, 0.06},
                                     {910, 0.3, 0.045},
                                     {1580, 0.25, 0.03},
                                     {2470, 0.2, 0.02},
                                     {3300, 0.15, 0.015}};
  mixInto(s, modalHit(slab, 0.2), 0.001, 0.9);
  mixInto(s, noiseBurst(noise, 0.05, 2200, 0.6, 0.0004, 0.012), 0.0, 0.8);
  for (int g = 0; g < 12; ++g) {
    const double at = 0.03 + 0.22 * std::pow(noise.uniform(), 1.5);
    mixInto(s, stoneClick(noise, 0.05 * noise.between(0.3, 1.0)), at);
  }
  fadeOut(s, 0.12);
  saturate(s, 1.5);
  addRoom(s, 0.8, 0.12, 0.12);
  finish(s);
  return s;
}

// A thrown stone that missed: it bounces ever lower and quicker, then rolls to rest.
Signal clatter() {
  Noise noise(73);
  Signal s = silence(0.9);
  double at = 0.0, gap = 0.17, level = 1.0;
  for (int bounce = 0; bounce < 9; ++bounce) {
    mixInto(s, stoneClick(noise, level), at);
    at += gap * noise.between(0.9, 1.1);
    gap *= 0.68;
    level *= 0.66;
  }
  for (int r = 0; r < 25; ++r) {
    const double t = at + 0.3 * noise.uniform();
    mixInto(s, stoneClick(noise, 0.05 * std::exp(-(t - at) / 0.12)), t);
  }
  addRoom(s, 0.7, 0.1, 0.1);
  finish(s);
  return s;
}

// Scooping a stone out of loose pebbles: three quick rattles.
Signal pebbles() {
  Noise noise(89);
  Signal s = silence(0.62);
  for (double burst : {0.0, 0.17, 0.34}) {
    const int count = 9 + noise.below(6);
    for (int i = 0; i < count; ++i) {
      const double t = burst + 0.09 * std::pow(noise.uniform(), 0.8);
      Signal click = stoneClick(noise, noise.between(0.2, 1.0));
      // Pebbles are smaller than a thrown stone and ring higher.
      mixInto(s, click, t, 0.7);
    }
  }
  OnePoleLowPass scoop;
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] += 0.25 * scoop.process(noise.white(), 900) * smoothGate(timeOf(i), 0.0, 0.5, 0.05, 0.2);
  }
  addRoom(s, 0.5, 0.08, 0.08);
  finish(s);
  return s;
}

}  // namespace

std::vector<NamedSound> stoneSounds() {
  return {{"Sounds/stone/02.wav", slamOnSlabs()},
          {"Sounds/stone/04.wav", clatter()},
          {"Sounds/stone/05.wav", pebbles()}};
}

}  // namespace audio
