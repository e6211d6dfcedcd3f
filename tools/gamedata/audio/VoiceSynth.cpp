/*
 * Turns a list of timed frames into mono samples. For each sample the frames are interpolated into
 * one set of parameters, which drive a glottal pulse and breath noise through five resonators in
 * series. The hiss of consonants takes its own path through two band-passes and is added at the
 * end. Phase, filter states and random wobble carry over from one sample to the next, so samples
 * must be computed in order from the start.
 */
#include "VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Filters.h"

namespace audio {
namespace {

using Formants = std::array<double, 5>;

// Resonances of an adult male vocal tract for each mouth shape, in Hz.
Formants formantsOf(Vowel v) {
  switch (v) {
    case Vowel::A:
      return {700, 1220, 2600, 3400, 4300};
    case Vowel::O:
      return {520, 880, 2500, 3400, 4300};
    case Vowel::U:
      return {330, 720, 2350, 3300, 4200};
    case Vowel::I:
      return {280, 2250, 2900, 3500, 4400};
    case Vowel::E:
      return {480, 1850, 2550, 3450, 4300};
    case Vowel::Y:
      return {320, 1450, 2350, 3300, 4200};
    case Vowel::Schwa:
      return {560, 1400, 2500, 3400, 4300};
    case Vowel::R:
      return {450, 1350, 2200, 3300, 4200};
    case Vowel::X:
      return {480, 1100, 2400, 3300, 4200};
    case Vowel::P:
      return {250, 650, 2200, 3200, 4100};
  }
  // Reached only by a value outside the enumerators, which gets the Schwa shape.
  return {560, 1400, 2500, 3400, 4300};
}

constexpr Formants Bandwidths = {80, 90, 130, 200, 260};

// The centre is interpolated between frames too, so going from O to X sweeps the hiss from 4000
// down to 1500 Hz.
double fricationCentre(Vowel v) {
  switch (v) {
    case Vowel::X:
      return 1500;
    case Vowel::P:
      return 1000;
    default:
      return 4000;
  }
}

double lerp(double a, double b, double k) {
  return a + (b - a) * k;
}

// The Rosenberg glottal flow over one period, phase in [0, 1).
double glottalFlow(double phase, double openQuotient) {
  // With an open quotient of 0.6 the flow peaks at phase 0.39, is shut at 0.60 and stays at zero
  // for the rest. The fall is steepest just as it ends, and that abrupt stop excites the
  // resonances most.
  const double opening = 0.65 * openQuotient;
  const double closing = 0.35 * openQuotient;
  if (phase < opening) return 0.5 - 0.5 * std::cos(Pi * phase / opening);
  if (phase < opening + closing) return std::cos(0.5 * Pi * (phase - opening) / closing);
  return 0;
}

struct Params {
  double pitch, voicing, aspiration, frication, tension, fricCentre;
  Formants formants;
};

// Needs at least one frame, with times ascending. At t = 0.135 between frames at 0.100 and 0.170,
// w is 0.5, so voicing levels of 0.75 and 0.60 give 0.675.
Params paramsAt(const std::vector<VoiceFrame>& frames, double t) {
  std::size_t k = 0;
  while (k + 1 < frames.size() && frames[k + 1].time <= t) ++k;
  const VoiceFrame& a = frames[k];
  const VoiceFrame& b = k + 1 < frames.size() ? frames[k + 1] : frames[k];
  const double span = b.time - a.time;
  // Past the last frame a and b are the same, so the span is zero and its values hold without a
  // division by zero. The clamp does the same for a time before the first frame.
  const double w = span > 0 ? std::clamp((t - a.time) / span, 0.0, 1.0) : 0.0;
  Params p{lerp(a.pitch, b.pitch, w),
           lerp(a.voicing, b.voicing, w),
           lerp(a.aspiration, b.aspiration, w),
           lerp(a.frication, b.frication, w),
           lerp(a.tension, b.tension, w),
           lerp(fricationCentre(a.vowel), fricationCentre(b.vowel), w),
           {}};
  const Formants fa = formantsOf(a.vowel), fb = formantsOf(b.vowel);
  for (int i = 0; i < 5; ++i) p.formants[i] = lerp(fa[i], fb[i], w);
  return p;
}

}  // namespace

Signal synthesizeVoice(const VoiceSpec& voice, const std::vector<VoiceFrame>& frames,
                       double seconds, std::uint64_t seed) {
  Noise noise(seed);
  Signal out(samplesFor(seconds));
  std::array<Resonator, 5> tract;
  StateVariableFilter hiss, hissNarrow;
  OnePoleLowPass breathColour;
  double phase = 0, previousFlow = 0;
  double periodJitter = 0, periodShimmer = 1;
  double slowWander = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const Params p = paramsAt(frames, t);
    // A slow random drift plus a faint vibrato keep a held vowel from sounding like a machine.
    slowWander += 0.0008 * (noise.white() - 8 * slowWander);
    const double vibrato = 0.012 * p.tension * std::sin(TwoPi * 6.0 * t);
    const double f0 = voice.basePitch * p.pitch * (1 + periodJitter + vibrato + 0.3 * slowWander);
    phase += f0 / SampleRate;
    // Wobble is redrawn only as a period ends, so it stays constant within a pulse. A jitter of
    // 0.020 at full tension gives a roughness of 0.05: up to 2.5% in pitch and 1.25% in level.
    if (phase >= 1) {
      phase -= 1;
      const double roughness = voice.jitter * (1 + 1.5 * p.tension);
      periodJitter = roughness * noise.white() * 0.5;
      periodShimmer = 1 + 0.25 * roughness * noise.white();
    }
    const double openQuotient = lerp(voice.openQuotient, 0.38, p.tension);
    const double flow = glottalFlow(phase, openQuotient) * periodShimmer;
    // The mouth radiates the flow's derivative; scale by the period so loudness does not follow
    // pitch.
    const double pulse = (flow - previousFlow) * SampleRate / (f0 * 8);
    previousFlow = flow;
    const double breath = breathColour.process(noise.white(), 5000);
    // Breath pulses with the voice: 40% while the flow is shut, full at its peak.
    const double voicedBreath = voice.breathiness * (0.4 + 0.6 * flow) * breath;
    double x = p.voicing * (pulse + voicedBreath) + p.aspiration * breath * 0.6;
    for (int f = 0; f < 5; ++f) {
      // Aspiration widens every resonance, to double at 1, so breathy sound rings less.
      const double scaledBandwidth =
          Bandwidths[f] * (0.8 + 0.2 * voice.formantScale) * (1 + p.aspiration);
      x = tract[f].process(x, p.formants[f] * voice.formantScale, scaledBandwidth);
    }
    // Two band-passes in a row: one alone leaves a bright hiss far above the consonant's band.
    const double centre = p.fricCentre * voice.formantScale;
    const double fric =
        hissNarrow.process(hiss.process(noise.white(), centre, 1.4).band, centre, 1.4).band;
    out[i] = x + 1.2 * p.frication * fric;
  }
  return out;
}

}  // namespace audio
