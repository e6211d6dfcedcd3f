#pragma once
// A standard MIDI file (type 1) writer: one conductor track with the tempo map, one track per
// instrument part.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio {

class MidiTrack {
 public:
  MidiTrack(std::string name, int channel) : m_name(std::move(name)), m_channel(channel) {}

  void program(std::uint32_t tick, int program);
  void controller(std::uint32_t tick, int controller, int value);
  void note(std::uint32_t tick, std::uint32_t duration, int key, int velocity);
  void tempo(std::uint32_t tick, double beatsPerMinute);
  void timeSignature(std::uint32_t tick, int numerator, int denominatorPowerOfTwo);

  // The complete track chunk body, ending with End of Track at `endTick` or later.
  std::vector<std::uint8_t> encode(std::uint32_t endTick) const;

 private:
  struct Event {
    std::uint32_t tick;
    int order;  // at one tick: note-offs, then settings, then note-ons
    std::vector<std::uint8_t> bytes;
  };
  struct Note {
    std::uint32_t tick, duration;
    int key, velocity;
  };
  std::string m_name;
  int m_channel;  // -1 for the conductor track
  std::vector<Event> m_events;
  std::vector<Note> m_notes;
};

struct MidiScore {
  int ticksPerBeat = 480;
  std::uint32_t endTick = 0;
  std::vector<MidiTrack> tracks;  // the first is the conductor
};

std::vector<std::uint8_t> encodeMidi(const MidiScore& score);
bool writeMidi(const std::filesystem::path& path, const MidiScore& score);

}  // namespace audio
