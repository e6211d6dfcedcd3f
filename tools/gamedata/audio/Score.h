#pragma once
// How an episode's piece is written down: its key, motifs, instruments and the sections that
// say which chords sound and who plays. `arrange` turns it into MIDI.
#include <cstdint>
#include <string>
#include <vector>

#include "Harmony.h"
#include "MidiWriter.h"

namespace audio {

// One note of a motif: when in the bar (in beats), how long, and how many scale steps above
// or below the motif's first note.
struct MotifNote {
  double beat, length;
  int step;
};
using Motif = std::vector<MotifNote>;

enum class Role {
  Melody,   // plays the tune
  Harmony,  // follows the tune a third or sixth below it
  Comp,     // chords, arpeggios and riffs from a step pattern
  Bass,     // the bass line from a step pattern
  Drums,    // General MIDI percussion on channel 10
};

enum class Voicing { Close, Power };

// Step patterns, one character per step:
//   Comp: '0'..'5' one note of the voicing (0 lowest), 'C' the whole chord.
//   Bass: 'R' root, 'O' root an octave up, '3' third, '5' fifth, '7' seventh, 'a' a semitone
//         below the next chord's root, 'D' the key's tonic, 'F' the key's fifth.
//   Both: '-' holds the previous note on, '.' is a rest.
struct Part {
  char id;
  const char* name;
  Role role;
  int program;              // General MIDI program 0..127
  int channel;              // 0..15, 9 for drums
  int low = 36, high = 96;  // the part's register
  std::string pattern = "C";
  int stepsPerBeat = 2;
  double gate = 0.9;  // share of a step a short note sounds
  Voicing voicing = Voicing::Close;
  int volume = 100, pan = 64, reverb = 40, chorus = 0;
  double velocity = 0.8;
  int transpose = 0;  // for melody parts: semitones added to the tune
};

// Drum steps: 'X' accent, 'x' normal, 'o' soft, '-' ghost, '.' nothing.
struct DrumVoice {
  int key;
  std::string steps;
};
struct DrumPattern {
  std::vector<DrumVoice> voices;
  int stepsPerBeat = 4;
};

struct Section {
  std::string chords;  // bars separated by '|'; a bar may hold two chords: "Am F|E|Am"
  std::string parts;   // ids of the parts that play
  // One character per bar for the tune: 'a'/'b' the motifs, 'A'/'B' varied, 'c' a cadence
  // (half a motif, then a long chord tone), 'e' one long note, '-' silence. Repeats if short.
  std::string phrase = "-";
  double dynamics = 0.8;
  int drums = 0;        // drum pattern index
  int fill = -1;        // drum pattern played in the section's last bar, -1 for none
  int melodyShift = 0;  // semitones
  int repeat = 1;
  bool final = false;  // every part holds its chord, drums strike once: the end
  bool crash = true;   // a cymbal marks the start of the section
};

struct Piece {
  const char* title;
  double tempo;
  int beatsPerBar;
  Scale scale;
  int melodyCentre;  // MIDI key the tune circles around
  std::vector<Motif> motifs = {};
  std::vector<Part> parts = {};
  std::vector<DrumPattern> drums = {};
  std::vector<Section> sections = {};
  int ritardandoBars = 2;  // bars of slowing down before the final section
  double ritardandoTo = 0.75;
  // Scales every part's channel volume so that all episodes play at about the same loudness.
  double volumeScale = 1.0;
  std::uint64_t seed = 1;
};

// The expression (controller 11) every channel of every piece plays at: headroom. The game's
// mixer drives FluidSynth at a gain of 1.2 at full music volume (FluidSynth alone starts at 0.2),
// where every piece clipped at full expression. A synthesiser takes expression as
// 40 log10(value / 127) dB, so 70 is about -10 dB: now no piece reaches full scale even 3 dB above
// the mixer's full volume (docs/sound.md). The channel volumes still balance the pieces.
inline constexpr int MusicExpression = 70;

MidiScore arrange(const Piece& piece);

}  // namespace audio
