#pragma once
// Chords by name and scales by mode: the vocabulary the episode scores are written in.
#include <string_view>
#include <vector>

namespace audio {

struct Chord {
  int root = 0;                // pitch class, 0 = C
  std::vector<int> intervals;  // semitones above the root, starting with 0
  bool has(int pitchClass) const;
  // Pitch classes from the root upwards.
  std::vector<int> pitchClasses() const;
};

// "Am", "F#dim7", "Bb", "E7", "Csus4", "G5", "Fadd9", "Dm7", "Cmaj7", "Bm7b5", "Eb", "Ddim".
// Throws std::invalid_argument on a name it does not know: scores are code, not input.
Chord parseChord(std::string_view name);

struct Scale {
  int tonic;               // pitch class
  std::vector<int> steps;  // semitones of the degrees above the tonic, ascending, first 0
  bool has(int pitchClass) const;
  // The scale note `steps` degrees away from `midiKey` (which is moved onto the scale first).
  int stepFrom(int midiKey, int steps) const;
  // The scale note nearest to `midiKey` (ties go down).
  int nearest(int midiKey) const;
};

Scale aeolian(int tonic);
Scale dorian(int tonic);
Scale ionian(int tonic);
Scale harmonicMinor(int tonic);
Scale phrygianDominant(int tonic);

int pitchClassOf(int midiKey);

}  // namespace audio
