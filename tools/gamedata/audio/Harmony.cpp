/*
 * Turns chord names into intervals and moves keys along scales by comparing pitch classes from 0
 * to 11. Octaves drop out through pitchClassOf(), but the argument of has() must already be in
 * that range. stepFrom() relies on nearest() to get onto the scale before it counts.
 */
#include "Harmony.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace audio {

int pitchClassOf(int midiKey) {
  // The second modulo handles negative keys: -1 % 12 is -1 in C++, and the result becomes 11.
  return ((midiKey % 12) + 12) % 12;
}

bool Chord::has(int pitchClass) const {
  for (int i : intervals)
    if (pitchClassOf(root + i) == pitchClass) return true;
  return false;
}

std::vector<int> Chord::pitchClasses() const {
  std::vector<int> out;
  for (int i : intervals) out.push_back(pitchClassOf(root + i));
  return out;
}

Chord parseChord(std::string_view name) {
  static constexpr int letterClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad chord " + std::string(name));
  Chord c;
  c.root = letterClass[name[0] - 'A'];
  std::size_t pos = 1;
  if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
    // Wraps at the octave: "Cb" goes from 0 to -1 and ends as 11.
    c.root = pitchClassOf(c.root + (name[pos] == '#' ? 1 : -1));
    ++pos;
  }
  const std::string_view quality = name.substr(pos);
  struct Kind {
    std::string_view suffix;
    std::vector<int> intervals;
  };
  static const Kind kinds[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}}, {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},      {"5", {0, 7}},           {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"aug", {0, 4, 8}},      {"m6", {0, 3, 7, 9}},
      {"6", {0, 4, 7, 9}},
  };
  for (const Kind& k : kinds) {
    // The whole remainder must match, so "m" cannot catch "m7" and the table order is free. An
    // empty remainder is a major triad.
    if (k.suffix == quality) {
      c.intervals = k.intervals;
      return c;
    }
  }
  throw std::invalid_argument("bad chord " + std::string(name));
}

bool Scale::has(int pitchClass) const {
  for (int s : steps)
    if (pitchClassOf(tonic + s) == pitchClass) return true;
  return false;
}

int Scale::nearest(int midiKey) const {
  // Searches outwards, lower side first: in C major 61 gives 60, not 62. Only a scale without
  // steps falls through to the last return.
  for (int d = 0; d < 12; ++d) {
    if (has(pitchClassOf(midiKey - d))) return midiKey - d;
    if (has(pitchClassOf(midiKey + d))) return midiKey + d;
  }
  return midiKey;
}

int Scale::stepFrom(int midiKey, int count) const {
  int key = nearest(midiKey);
  const int direction = count > 0 ? 1 : -1;
  for (int moved = 0; moved != count; moved += direction) {
    // Walks by semitones to the next scale note, so the scale needs at least one step. In C major,
    // 61 with a count of 2 goes 60, 62, 64.
    do key += direction;
    while (!has(pitchClassOf(key)));
  }
  return key;
}

Scale aeolian(int tonic) {
  return {tonic, {0, 2, 3, 5, 7, 8, 10}};
}
Scale dorian(int tonic) {
  return {tonic, {0, 2, 3, 5, 7, 9, 10}};
}
Scale ionian(int tonic) {
  return {tonic, {0, 2, 4, 5, 7, 9, 11}};
}
Scale harmonicMinor(int tonic) {
  return {tonic, {0, 2, 3, 5, 7, 8, 11}};
}
Scale phrygianDominant(int tonic) {
  return {tonic, {0, 1, 4, 5, 7, 8, 10}};
}

}  // namespace audio
