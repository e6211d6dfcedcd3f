/*
 * Collects settings and notes per track and turns them into MIDI bytes on request. Calls may come
 * in any tick order, since encode() sorts a merged copy and leaves the track unchanged. Notes are
 * stored apart from other events because their releases depend on later strikes of the same key.
 * encodeMidi() joins a header and the encoded tracks, and writeMidi() puts the result on disk.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

namespace audio {
namespace {

void putVariableLength(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Five groups of 7 bits hold any 32-bit value. They are gathered lowest first and written in
  // reverse, with the top bit set on all but the last byte: 480 becomes 0x83 0x60.
  std::uint8_t bytes[5];
  int n = 0;
  bytes[n++] = v & 0x7F;
  while (v >>= 7) bytes[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
  while (n--) out.push_back(bytes[n]);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i)
    out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

std::uint8_t clamp7(int v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0, 127));
}

}  // namespace

void MidiTrack::program(std::uint32_t tick, int program) {
  // The channel is ORed into the low four bits of the status byte, so it must be 0 to 15 here.
  m_events.push_back({tick, 1, {static_cast<std::uint8_t>(0xC0 | m_channel), clamp7(program)}});
}

void MidiTrack::controller(std::uint32_t tick, int controller, int value) {
  m_events.push_back(
      {tick, 1, {static_cast<std::uint8_t>(0xB0 | m_channel), clamp7(controller), clamp7(value)}});
}

void MidiTrack::note(std::uint32_t tick, std::uint32_t duration, int key, int velocity) {
  // An out-of-range key is dropped, as clamping it would sound a wrong pitch. Velocity is held at
  // 1 or more because a note-on with velocity 0 means a release in MIDI.
  if (duration == 0 || key < 0 || key > 127) return;
  m_notes.push_back({tick, duration, key, std::clamp(velocity, 1, 127)});
}

void MidiTrack::tempo(std::uint32_t tick, double beatsPerMinute) {
  // Microseconds per beat: 120 beats per minute gives 500000. The value has three bytes, so tempos
  // below about 3.6 do not fit.
  const auto micros = static_cast<std::uint32_t>(std::lround(60000000.0 / beatsPerMinute));
  Event e{tick, 1, {0xFF, 0x51, 0x03}};
  putBigEndian(e.bytes, micros, 3);
  m_events.push_back(e);
}

// The denominator is passed as an exponent: 6/8 is 6 and 3.
void MidiTrack::timeSignature(std::uint32_t tick, int numerator, int denominatorPowerOfTwo) {
  m_events.push_back(
      {tick, 1, {0xFF, 0x58, 0x04, clamp7(numerator), clamp7(denominatorPowerOfTwo), 24, 8}});
}

std::vector<std::uint8_t> MidiTrack::encode(std::uint32_t endTick) const {
  std::vector<Event> events;
  // At tick 0 with order 0, and added first, the name stays in front through the stable sort.
  Event name{0, 0, {0xFF, 0x03}};
  putVariableLength(name.bytes, static_cast<std::uint32_t>(m_name.size()));
  name.bytes.insert(name.bytes.end(), m_name.begin(), m_name.end());
  events.push_back(name);
  events.insert(events.end(), m_events.begin(), m_events.end());

  // A repeated key must not be cut short by the release of its previous strike, so each note
  // ends no later than the next strike of the same key.
  std::map<int, std::vector<Note>> byKey;
  for (const Note& n : m_notes) byKey[n.key].push_back(n);
  for (auto& [key, notes] : byKey) {
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.tick < b.tick; });
    for (std::size_t i = 0; i < notes.size(); ++i) {
      std::uint32_t end = notes[i].tick + notes[i].duration;
      // A strike at tick 0 lasting 480 ends at 240 if the key is struck again there.
      if (i + 1 < notes.size()) end = std::min(end, notes[i + 1].tick);
      // Of several strikes of one key at the same tick, the earlier ones shrink to nothing here
      // and the last added one sounds.
      if (end <= notes[i].tick) continue;
      const auto ch = static_cast<std::uint8_t>(m_channel);
      events.push_back(
          {notes[i].tick,
           2,
           {static_cast<std::uint8_t>(0x90 | ch), clamp7(key), clamp7(notes[i].velocity)}});
      events.push_back({end, 0, {static_cast<std::uint8_t>(0x80 | ch), clamp7(key), 64}});
    }
  }
  // Releases go before strikes at the same tick, or a repeated key would be silenced as it starts.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });

  std::vector<std::uint8_t> body;
  std::uint32_t now = 0;
  for (const Event& e : events) {
    // Times are stored as gaps from the previous event; the sort keeps this unsigned subtraction
    // from wrapping.
    putVariableLength(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  // Pads the track to endTick, or ends it at once if its events already run past that.
  putVariableLength(body, endTick > now ? endTick - now : 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  return body;
}

std::vector<std::uint8_t> encodeMidi(const MidiScore& score) {
  std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
  putBigEndian(out, 6, 4);
  putBigEndian(out, 1, 2);
  putBigEndian(out, static_cast<std::uint32_t>(score.tracks.size()), 2);
  putBigEndian(out, static_cast<std::uint32_t>(score.ticksPerBeat), 2);
  for (const MidiTrack& track : score.tracks) {
    // Encoded before the chunk header is written, because the header carries the body's length.
    const std::vector<std::uint8_t> body = track.encode(score.endTick);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    putBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

bool writeMidi(const std::filesystem::path& path, const MidiScore& score) {
  const std::vector<std::uint8_t> bytes = encodeMidi(score);
  // Binary mode stops Windows from expanding bytes that happen to equal a line feed.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace audio
