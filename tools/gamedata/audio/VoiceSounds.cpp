// The fighters' voices: winded, hurt and stumbling, for men, women, boys and girls.
#include <string>

#include "Filters.h"
#include "Sounds.h"
#include "VoiceSynth.h"

namespace audio {
namespace {

// The two flags only choose among frame lists; `voice` alone goes to the synthesiser. voiceSounds
// fills this struct by position, so the field order must match its table.
struct Speaker {
  VoiceSpec voice;
  const char* folder;
  bool childish;  // children cry "ай"/"ой" higher and shorter
  bool female;
};

// Breath knocked out ("хх-ух"), then a quick gasp back in.
std::vector<VoiceFrame> breathFrames(const Speaker& s) {
  // Being female is tested first, so a girl gets the same A as a woman; a boy gets Schwa and a man
  // U.
  const Vowel v = s.female ? Vowel::A : (s.childish ? Vowel::Schwa : Vowel::U);
  return {
      {0.000, 1.00, 0.0, 0.00, 0, Vowel::Schwa},
      {0.012, 1.00, 0.0, 1.00, 0, Vowel::Schwa},
      {0.080, 1.20, 0.0, 0.85, 0, v},
      {0.100, 1.20, 0.75, 0.55, 0, v, 0.3},
      {0.170, 0.95, 0.60, 0.45, 0, v},
      {0.230, 0.80, 0.00, 0.35, 0, v},
      {0.300, 0.80, 0.0, 0.00, 0, v},
      {0.420, 1.00, 0.0, 0.00, 0, Vowel::I},
      {0.470, 1.60, 0.08, 0.40, 0, Vowel::I},
      {0.640, 1.50, 0.0, 0.25, 0, Vowel::E},
      {0.700, 1.00, 0.0, 0.00, 0, Vowel::E},
  };
}

// A cry of pain: "ох" from a man, "ай" from a woman or a boy, "ой" from a girl.
std::vector<VoiceFrame> painFrames(const Speaker& s) {
  // Men get a list of their own that ends on the throat hiss X, with frication up to 0.7; the
  // other three speakers share the list below.
  if (!s.female && !s.childish)
    return {
        {0.00, 1.20, 0.0, 0.30, 0, Vowel::O, 0.5},   {0.03, 1.35, 1.0, 0.10, 0, Vowel::O, 0.8},
        {0.14, 1.45, 1.0, 0.10, 0, Vowel::O, 0.9},   {0.34, 1.05, 0.8, 0.15, 0, Vowel::O, 0.6},
        {0.40, 0.95, 0.15, 0.3, 0.7, Vowel::X, 0.3}, {0.52, 0.90, 0.0, 0.10, 0.5, Vowel::X},
        {0.60, 0.90, 0.0, 0.00, 0, Vowel::X},
    };
  const Vowel start = s.female && s.childish ? Vowel::O : Vowel::A;
  // One factor on every time keeps the frames in order: a child's cry ends at 0.52 * 0.9 = 0.468
  // s.
  const double k = s.childish ? 0.9 : 1.0;
  // Added to the pitch factor, so a boy's cry peaks at 262 * (1.60 + 0.05), about 432 Hz.
  const double lift = s.childish ? 0.05 : 0.0;
  return {
      {0.000 * k, 1.30 + lift, 0.0, 0.30, 0, start, 0.6},
      {0.025 * k, 1.45 + lift, 1.0, 0.10, 0, start, 0.9},
      {0.120 * k, 1.60 + lift, 1.0, 0.10, 0, start, 1.0},
      {0.300 * k, 1.35 + lift, 0.9, 0.10, 0, start, 0.8},
      {0.400 * k, 1.15 + lift, 0.6, 0.15, 0, Vowel::I, 0.5},
      {0.460 * k, 1.05 + lift, 0.0, 0.20, 0, Vowel::I, 0.3},
      {0.520 * k, 1.00, 0.0, 0.00, 0, Vowel::I},
  };
}

// Caught off balance: "оп" from males, "ой" from females.
std::vector<VoiceFrame> balanceFrames(const Speaker& s) {
  // Timing makes the consonant: voicing is gone by 0.200 s, the lips stay shut in silence until
  // 0.245, and 5 ms later frication reaches 0.5 as the burst.
  if (!s.female)
    return {
        {0.000, 1.05, 0.0, 0.20, 0, Vowel::O},      {0.020, 1.15, 0.9, 0.10, 0, Vowel::O, 0.2},
        {0.090, 1.30, 1.0, 0.05, 0, Vowel::O, 0.3}, {0.170, 1.20, 0.8, 0.05, 0, Vowel::U, 0.2},
        {0.200, 1.10, 0.0, 0.00, 0, Vowel::P},      {0.245, 1.10, 0.0, 0.00, 0, Vowel::P},
        {0.250, 1.10, 0.0, 0.50, 0.9, Vowel::P},    {0.275, 1.10, 0.0, 0.10, 0.2, Vowel::Schwa},
        {0.310, 1.00, 0.0, 0.00, 0, Vowel::Schwa},
    };
  return {
      {0.00, 1.20, 0.0, 0.20, 0, Vowel::O},      {0.02, 1.30, 0.9, 0.10, 0, Vowel::O, 0.2},
      {0.10, 1.55, 1.0, 0.05, 0, Vowel::O, 0.3}, {0.20, 1.40, 0.9, 0.05, 0, Vowel::I, 0.2},
      {0.27, 1.20, 0.0, 0.10, 0, Vowel::I},      {0.30, 1.20, 0.0, 0.00, 0, Vowel::I},
  };
}

Signal utter(const Speaker& s, const std::vector<VoiceFrame>& frames, std::uint64_t seed) {
  // The list must not be empty, as its last time sets the length. The extra 20 ms hold the last
  // frame, whose levels are all zero, so the resonances can ring out.
  Signal out = synthesizeVoice(s.voice, frames, frames.back().time + 0.02, seed);
  addRoom(out, 0.5, 0.06, 0.08);
  // Comes last because it sets the loudness, which adding the room afterwards would change.
  finish(out, 0.004, 0.06);
  return out;
}

}  // namespace

std::vector<NamedSound> voiceSounds() {
  const Speaker speakers[] = {
      {{"man", 112, 1.00, 0.12, 0.020, 0.60}, "man", false, false},
      {{"woman", 215, 1.16, 0.28, 0.015, 0.68}, "woman", false, true},
      {{"boy", 262, 1.25, 0.18, 0.020, 0.60}, "boy", true, false},
      {{"girl", 345, 1.35, 0.30, 0.015, 0.66}, "girl", true, true},
  };
  std::vector<NamedSound> sounds;
  // Raised before each use, giving 501 to 512 in table order. Inserting or moving a speaker or a
  // sound shifts the later seeds and so changes those files' noise.
  std::uint64_t seed = 500;
  for (const Speaker& s : speakers) {
    const std::string folder = std::string("Sounds/") + s.folder + "/";
    sounds.push_back({folder + "Breath.wav", utter(s, breathFrames(s), ++seed)});
    sounds.push_back({folder + "Pain.wav", utter(s, painFrames(s), ++seed)});
    sounds.push_back({folder + "Balance.wav", utter(s, balanceFrames(s), ++seed)});
  }
  return sounds;
}

}  // namespace audio
