// The fight's non-vocal effects: blows, the referee, the censor, the light switch, the fanfare.
#include <algorithm>
#include <cmath>

#include "Filters.h"
#include "Sounds.h"
#include "VoiceSynth.h"

namespace audio {
namespace {

// A fist or a foot landing on a body: a low thump that drops in pitch, the slap of skin and cloth.
Signal kick() {
  Noise noise(11);
  Signal s = silence(0.32);
  double phase = 0;
  OnePoleLowPass cloth;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    const double f = 52 + 120 * std::exp(-t / 0.025);
    phase += TwoPi * f / SampleRate;
    const double body = std::sin(phase) * strikeEnvelope(t, 0.002, 0.085);
    const double muffle = cloth.process(noise.white(), 700) * strikeEnvelope(t, 0.001, 0.035);
    s[i] = body + 1.6 * muffle;
  }
  mixInto(s, noiseBurst(noise, 0.06, 1900, 0.9, 0.0005, 0.010), 0.0, 0.55);
  mixInto(s, noiseBurst(noise, 0.05, 4200, 1.2, 0.0003, 0.004), 0.0, 0.25);
  // The body still hums when the buffer ends: it dies away into the room, not into a tick.
  fadeOut(s, 0.12);
  saturate(s, 1.8);
  addRoom(s, 0.6, 0.10, 0.12);
  finish(s);
  return s;
}

// A blade cutting the air, its edge ringing, and the short cut at the end of the swing.
Signal knife() {
  Noise noise(23);
  Signal s = silence(0.62);
  StateVariableFilter air, air2;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    const double progress = std::min(1.0, t / 0.24);
    const double centre = 700 * std::pow(6.5, progress);
    const double level = std::pow(std::sin(Pi * std::min(1.0, t / 0.27)), 2.0);
    const double n = noise.white();
    s[i] = level * (air.process(n, centre, 3.0).band + 0.5 * air2.process(n, centre * 1.7, 5).band);
  }
  const std::vector<Partial> edge = {{2960, 0.30, 0.22}, {4410, 0.22, 0.16}, {5830, 0.16, 0.12},
                                     {7390, 0.12, 0.09}, {9120, 0.08, 0.06}, {3510, 0.10, 0.30}};
  mixInto(s, modalHit(edge, 0.4), 0.21, 0.5);
  mixInto(s, noiseBurst(noise, 0.05, 2500, 0.7, 0.001, 0.012), 0.215, 0.9);
  Signal thud = silence(0.12);
  for (std::size_t i = 0; i < thud.size(); ++i) {
    const double t = timeOf(i);
    thud[i] =
        std::sin(TwoPi * (70 + 60 * std::exp(-t / 0.02)) * t) * strikeEnvelope(t, 0.002, 0.035);
  }
  fadeOut(thud, 0.04);
  mixInto(s, thud, 0.22, 0.5);
  addRoom(s, 0.6, 0.10, 0.10);
  finish(s);
  return s;
}

// A referee's pea whistle, two short blasts and a long one: the rule-breaker is out.
Signal looser() {
  Noise noise(37);
  Signal s = silence(1.2);
  struct Blast {
    double start, end;
  };
  const Blast blasts[] = {{0.0, 0.13}, {0.2, 0.33}, {0.41, 1.15}};
  double phase = 0, peaPhase = 0;
  StateVariableFilter breath;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    double gate = 0;
    for (const Blast& b : blasts) gate = std::max(gate, smoothGate(t, b.start, b.end, 0.012, 0.03));
    // The pea spins at a slightly wandering rate and chops the tone into a trill.
    peaPhase += TwoPi * (27 + 3 * std::sin(TwoPi * 1.3 * t)) / SampleRate;
    const double pea = std::sin(peaPhase);
    const double droop = t > 1.0 ? -60 * (t - 1.0) / 0.15 : 0;
    phase += TwoPi * (2900 + 110 * pea + droop) / SampleRate;
    const double tone = std::sin(phase) + 0.12 * std::sin(2 * phase);
    const double air = breath.process(noise.white(), 2900, 2.0).band;
    s[i] = gate * ((0.75 + 0.25 * pea) * tone + 0.2 * air);
  }
  addRoom(s, 1.0, 0.18, 0.2);
  finish(s, 0.003, 0.15);
  return s;
}

// A furious growl with the broadcaster's 1 kHz beep over the words.
Signal censor() {
  VoiceSpec growler{"growl", 88, 0.92, 0.35, 0.22};
  std::vector<VoiceFrame> frames = {
      {0.00, 0.90, 0.0, 0.3, 0, Vowel::R, 0.6}, {0.05, 1.05, 1.0, 0.3, 0, Vowel::R, 0.8},
      {0.30, 0.98, 1.0, 0.3, 0, Vowel::Y, 0.8}, {0.55, 1.08, 1.0, 0.3, 0, Vowel::A, 0.9},
      {0.78, 0.90, 0.9, 0.4, 0, Vowel::R, 0.7}, {0.90, 0.80, 0.0, 0.1, 0, Vowel::R, 0.5},
      {0.98, 0.80, 0.0, 0.0, 0, Vowel::R, 0.3},
  };
  Signal s = synthesizeVoice(growler, frames, 1.0, 101);
  // The tongue trill of a growled "r": the voice is chopped at about 26 Hz.
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.55 + 0.45 * std::sin(TwoPi * 26 * timeOf(i));
  double maxAbs = 0;
  for (double x : s) maxAbs = std::max(maxAbs, std::abs(x));
  for (double& x : s) x *= 0.55 / maxAbs;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    // Soft edges and the growl still heard under it keep the beep from stabbing the ear.
    const double gate = smoothGate(t, 0.09, 0.78, 0.008, 0.012);
    s[i] = s[i] * (1 - 0.6 * gate) + 0.6 * gate * std::sin(TwoPi * 1000 * t);
  }
  finish(s);
  return s;
}

// The hum of the gym's lamps, the switch snapping and the hum dying away.
Signal toggle() {
  Noise noise(41);
  const double clickAt = 0.14;
  Signal s = silence(0.75);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    const double level = t < clickAt ? std::min(1.0, t / 0.05) : std::exp(-(t - clickAt) / 0.11);
    // The ballast sags as it stops, so the buzz drops a little in pitch.
    const double f = 100 * (t < clickAt ? 1.0 : 1.0 - 0.08 * (1 - std::exp(-(t - clickAt) / 0.1)));
    const double x = std::sin(TwoPi * f * t);
    const double buzz = std::tanh(5 * x) * 0.6 + 0.4 * std::sin(TwoPi * f * 0.5 * t);
    s[i] = 0.5 * level * buzz;
  }
  const std::vector<Partial> snap = {
      {2300, 0.5, 0.012}, {3650, 0.4, 0.008}, {5200, 0.3, 0.005}, {1250, 0.3, 0.02}};
  mixInto(s, modalHit(snap, 0.08), clickAt, 1.0);
  mixInto(s, noiseBurst(noise, 0.02, 5000, 0.8, 0.0002, 0.002), clickAt, 1.2);
  mixInto(s, modalHit(snap, 0.05), clickAt + 0.018, 0.35);
  fadeOut(s, 0.15);
  addRoom(s, 1.0, 0.12, 0.1);
  finish(s);
  return s;
}

// One brass-like note: harmonics whose brightness opens with the attack, with a little vibrato.
Signal brassNote(double frequency, double seconds, double brightness) {
  Signal s = silence(seconds + 0.25);
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = timeOf(i);
    const double vibrato = 1 + 0.004 * std::sin(TwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
    phase += TwoPi * frequency * vibrato / SampleRate;
    const double open = brightness * std::min(1.0, 0.35 + t / 0.05);
    double x = 0;
    for (int h = 1; h <= 12; ++h) {
      if (frequency * h > 0.45 * SampleRate) break;
      x += std::pow(open, h - 1) * std::sin(h * phase) / h;
    }
    const double env =
        smoothGate(t, 0, seconds + 0.2, 0.015, 0.2) * (1 - 0.15 * std::min(1.0, t / 0.2));
    s[i] = x * env;
  }
  return s;
}

double noteFrequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A short bright fanfare: a rising call and a held major chord with sparkle above it.
Signal levelUp() {
  Signal s = silence(2.2);
  const int call[] = {67, 67, 67, 72};
  for (int n = 0; n < 4; ++n)
    mixInto(s, brassNote(noteFrequency(call[n]), n < 3 ? 0.09 : 0.18, 0.75), 0.12 * n, 0.8);
  for (int note : {60, 64, 67, 72, 76})
    mixInto(s, brassNote(noteFrequency(note), 1.25, 0.7), 0.55, 0.45);
  mixInto(s, brassNote(noteFrequency(48), 1.25, 0.6), 0.55, 0.5);
  int k = 0;
  for (int note : {84, 88, 91, 96}) {
    const std::vector<Partial> bell = {{noteFrequency(note), 0.3, 0.45},
                                       {noteFrequency(note) * 2.76, 0.08, 0.15},
                                       {noteFrequency(note) * 5.4, 0.03, 0.06}};
    mixInto(s, modalHit(bell, 0.8), 0.58 + 0.07 * k++, 0.6);
  }
  addRoom(s, 1.2, 0.22, 0.3);
  finish(s, 0.003, 0.15);
  return s;
}

}  // namespace

std::vector<NamedSound> miscSounds() {
  return {{"Sounds/misc/Kick.wav", kick()},     {"Sounds/misc/Knife.wav", knife()},
          {"Sounds/misc/Looser.wav", looser()}, {"Sounds/misc/Censor.wav", censor()},
          {"Sounds/misc/Toggle.wav", toggle()}, {"Sounds/misc/LevelUp.wav", levelUp()}};
}

}  // namespace audio
