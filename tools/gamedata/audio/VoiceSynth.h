#pragma once
// A small formant voice: glottal pulses and breath noise through five vocal-tract resonances.
// An utterance is a list of frames; every parameter glides linearly from one frame to the next.
#include <cstdint>
#include <vector>

#include "Signal.h"

namespace audio {

// Mouth shapes. X is the back-of-the-throat hiss of "х", P the closed lips of "п".
enum class Vowel { A, O, U, I, E, Y, Schwa, R, X, P };

struct VoiceSpec {
  const char* name;
  double basePitch;     // Hz of a relaxed voice
  double formantScale;  // 1 for a man; shorter vocal tracts raise every resonance
  double breathiness;   // breath noise mixed into voiced sound, 0..1
  double jitter;        // random wobble of each glottal period, as a fraction
  double openQuotient = 0.62;
};

struct VoiceFrame {
  double time;        // seconds
  double pitch;       // times the voice's base pitch
  double voicing;     // 0..1 level of the glottal buzz
  double aspiration;  // 0..1 level of breath noise shaped by the vocal tract ("h")
  double frication;   // 0..1 level of the hiss of the consonant (X or P)
  Vowel vowel;
  double tension = 0;  // 0 relaxed .. 1 pressed, as in a cry
};

// Renders `seconds` of the utterance. The same arguments always give the same samples.
Signal synthesizeVoice(const VoiceSpec& voice, const std::vector<VoiceFrame>& frames,
                       double seconds, std::uint64_t seed);

}  // namespace audio
