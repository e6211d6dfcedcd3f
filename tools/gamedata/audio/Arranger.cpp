// Turns a written piece into MIDI tracks: the tune is developed from its motifs bar by bar
// over the chords, and every accompanying part follows its step pattern over the same chords.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "Score.h"
#include "Signal.h"

namespace audio {
namespace {

// Divides evenly by 1, 2, 3, 4, 6 and 8, so a step of such a pattern is a whole number of ticks:
// 160 at three steps per beat, 120 at four.
constexpr int TicksPerBeat = 480;
constexpr int CrashCymbal = 49;
constexpr int BassDrum = 36;

// One bar of the finished piece, with repeats written out. indexInSection and barsInSection count
// through all repeats, and the first and last flags mark the section as a whole, not each pass.
// section points into the Piece, which has to outlive the bars.
struct Bar {
  std::vector<Chord> chords;
  const Section* section;
  int indexInSection;
  bool lastOfSection;
  bool firstOfSection;
  int barsInSection;
  std::uint32_t start;
};

// tick counts from the start of the piece. key is the tune before any part transposes it or folds
// it into its range, so melody and harmony parts can share the same notes.
struct TuneNote {
  std::uint32_t tick, length;
  int key;
  double accent;
};

// Bars are separated by '|' and chords within a bar by spaces. Empty bars are dropped: "Am | | F G
// |" gives two bars, the second with two chords. Each bar returned thus has at least one chord,
// which chordAt relies on.
std::vector<std::vector<Chord>> parseBars(const std::string& text) {
  std::vector<std::vector<Chord>> bars;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    std::vector<Chord> chords;
    std::size_t p = start;
    while (p < end) {
      while (p < end && text[p] == ' ') ++p;
      std::size_t q = p;
      while (q < end && text[q] != ' ') ++q;
      if (q > p) chords.push_back(parseChord(std::string_view(text).substr(p, q - p)));
      p = q;
    }
    if (!chords.empty()) bars.push_back(chords);
    start = end + 1;
  }
  return bars;
}

// The chords share the bar equally: with two chords in four beats, beat 1.5 gives index 0 and beat
// 2 gives index 1. The limit keeps a beat at or past the bar's end on the last chord. The
// reference points into the bar, and playComp compares such addresses.
const Chord& chordAt(const Bar& bar, double beat, int beatsPerBar) {
  const std::size_t n = bar.chords.size();
  const auto index = static_cast<std::size_t>(beat * static_cast<double>(n) / beatsPerBar);
  return bar.chords[std::min(index, n - 1)];
}

// Searches an octave each way from below. As only a smaller distance replaces the best, a tie goes
// to the lower key: for 62 over C major, 60 and 64 are equally near and 60 wins. If nothing fits,
// target comes back unchanged.
int nearestChordTone(const Chord& chord, int target, bool rootOnly = false) {
  int best = target, bestDistance = 100;
  for (int key = target - 12; key <= target + 12; ++key) {
    const int pc = pitchClassOf(key);
    const bool ok = rootOnly ? pc == chord.root : chord.has(pc);
    if (ok && std::abs(key - target) < bestDistance) {
      best = key;
      bestDistance = std::abs(key - target);
    }
  }
  return best;
}

// Moves by whole octaves, so the pitch class is kept. The range has to span at least twelve keys
// for the result to be sure to lie in it; 64 folded into 28..39 goes 52, 40, 28.
int fold(int key, int low, int high) {
  while (key > high) key -= 12;
  while (key < low) key += 12;
  return key;
}

// A varied motif keeps its rhythm or its contour and changes the other.
Motif vary(const Motif& motif, int choice) {
  Motif m = motif;
  // A single note has no second half or contour to change.
  if (m.size() < 2) return m;
  switch (choice % 4) {
    case 0: {  // the second half answers upside down
      // The pivot note itself stays. Steps 0 1 2 4 have half = 2 and pivot 2, so the 4 becomes 2 *
      // 2 - 4 = 0.
      const std::size_t half = m.size() / 2;
      const int pivot = m[half].step;
      for (std::size_t i = half + 1; i < m.size(); ++i) m[i].step = 2 * pivot - m[i].step;
      break;
    }
    case 1:  // the tail climbs
      for (std::size_t i = m.size() / 2; i < m.size(); ++i) m[i].step += 2;
      break;
    case 2: {  // the longest note is broken into two, the second a step higher
      // Among equally long notes the first is taken, and nothing changes if it is shorter than a
      // beat. A two-beat note at beat 0 becomes one beat at 0 and one at beat 1. Inserting right
      // behind the original keeps the notes ordered by beat, which tuneFor needs.
      auto longest = std::max_element(
          m.begin(), m.end(),
          [](const MotifNote& a, const MotifNote& b) { return a.length < b.length; });
      if (longest->length >= 1.0) {
        MotifNote second = *longest;
        longest->length /= 2;
        second.beat += longest->length;
        second.length = longest->length;
        second.step += 1;
        m.insert(longest + 1, second);
      }
      break;
    }
    default:  // the same rhythm walks the contour backwards
      // Only the steps are swapped, while beats and lengths stay: 0 1 2 4 becomes 4 2 1 0. In an
      // odd count the middle note keeps its step.
      for (std::size_t i = 0; i < m.size() / 2; ++i) std::swap(m[i].step, m[m.size() - 1 - i].step);
      break;
  }
  return m;
}

// Serves one run: layOutBars appends to m_bars, whose elements must then stay in place because
// playBass and playDrums recognise a bar by its address. Variations, loudness and timing all draw
// from the one m_noise, so an added or removed draw changes everything played after it.
class Arranger {
 public:
  explicit Arranger(const Piece& piece) : m_piece(piece), m_noise(piece.seed) {}

  MidiScore run() {
    // The tempo map and all parts read the bars, so these come first.
    layOutBars();
    MidiScore score;
    score.ticksPerBeat = TicksPerBeat;
    score.tracks.emplace_back(m_piece.title, -1);
    writeTempoMap(score.tracks.front());
    for (const Part& part : m_piece.parts) {
      MidiTrack track(part.name, part.channel);
      track.program(0, part.program);
      track.controller(
          0, 7, static_cast<int>(std::lround(std::min(127.0, part.volume * m_piece.volumeScale))));
      track.controller(0, 11, MusicExpression);
      track.controller(0, 10, part.pan);
      track.controller(0, 91, part.reverb);
      track.controller(0, 93, part.chorus);
      // Noted before push_back, this is the index the track is about to get; the conductor track
      // holds 0, so the first part gets 1. An index stays valid when the vector grows, which a
      // pointer would not.
      m_tracks[part.id] = score.tracks.size();
      score.tracks.push_back(track);
    }
    std::vector<TuneNote> tune;
    int previousTuneKey = -1;
    for (const Bar& bar : m_bars) {
      // Made once per bar and before the parts, so melody and harmony follow the same notes even
      // where a motif is varied at random.
      tune = tuneFor(bar, previousTuneKey);
      // A bar without a tune leaves the last key in place, so the next phrase still takes its
      // pitch from the last note heard.
      if (!tune.empty()) previousTuneKey = tune.back().key;
      for (const Part& part : m_piece.parts) {
        if (bar.section->parts.find(part.id) == std::string::npos) continue;
        MidiTrack& track = score.tracks[m_tracks[part.id]];
        switch (part.role) {
          case Role::Melody:
            playTune(track, part, bar, tune);
            break;
          case Role::Harmony:
            playHarmony(track, part, bar, tune);
            break;
          case Role::Comp:
            playComp(track, part, bar);
            break;
          case Role::Bass:
            playBass(track, part, bar);
            break;
          case Role::Drums:
            playDrums(track, part, bar);
            break;
        }
      }
    }
    score.endTick = m_end + 2 * TicksPerBeat;
    return score;
  }

 private:
  std::uint32_t barLength() const {
    return static_cast<std::uint32_t>(m_piece.beatsPerBar * TicksPerBeat);
  }

  void layOutBars() {
    std::uint32_t tick = 0;
    for (const Section& s : m_piece.sections) {
      const auto chords = parseBars(s.chords);
      const int total = static_cast<int>(chords.size()) * s.repeat;
      // Four chord bars with repeat 2 give i = 0..7, and i = 5 takes chord bar 1 again. A section
      // without chords has total 0, so the remainder by zero is never reached.
      for (int i = 0; i < total; ++i) {
        m_bars.push_back({chords[static_cast<std::size_t>(i) % chords.size()], &s, i,
                          i == total - 1, i == 0, total, tick});
        tick += barLength();
      }
    }
    m_end = tick;
  }

  // Steady tempo, then a gradual slowing over the bars before the final section.
  void writeTempoMap(MidiTrack& conductor) {
    conductor.timeSignature(0, m_piece.beatsPerBar, 2);
    conductor.tempo(0, m_piece.tempo);
    // Without a final section this stays one past the last bar, and the slowing falls on the last
    // bars of the piece.
    std::size_t finalBar = m_bars.size();
    for (std::size_t i = 0; i < m_bars.size(); ++i)
      if (m_bars[i].section->final) {
        finalBar = i;
        break;
      }
    // Compared before subtracting because the values are unsigned: with finalBar 3 and four
    // slowing bars the start is 0 instead of a huge number.
    const std::size_t slowFrom = finalBar >= static_cast<std::size_t>(m_piece.ritardandoBars)
                                     ? finalBar - static_cast<std::size_t>(m_piece.ritardandoBars)
                                     : 0;
    const int slowBeats = static_cast<int>(finalBar - slowFrom) * m_piece.beatsPerBar;
    // One tempo change per beat, the last on the first tick of the final section, which keeps that
    // tempo. From 100 down to a factor of 0.6 over eight beats, beat 4 gives 100 * (1 - 0.4 * 0.5)
    // = 80 and beat 8 gives 60. With slowBeats 0 the loop, and its division, is skipped.
    for (int beat = 1; beat <= slowBeats; ++beat) {
      const double k = static_cast<double>(beat) / slowBeats;
      const auto tick = m_bars[slowFrom].start + static_cast<std::uint32_t>(beat * TicksPerBeat);
      conductor.tempo(tick, m_piece.tempo * (1 - (1 - m_piece.ritardandoTo) * k));
    }
  }

  // The result can be negative. Callers add an offset and stop at zero, so that no note starts
  // before its written tick.
  int humanize(int ticks) {
    return ticks == 0 ? 0 : static_cast<int>(std::lround(ticks * m_noise.white()));
  }

  int velocityFor(const Part& part, const Bar& bar, double accent) {
    // The square root keeps quiet sections audible on small sound fonts while loud ones still peak.
    const double v = 127 * std::sqrt(part.velocity * bar.section->dynamics) * accent;
    // The lower limit is 1 because MIDI reads a note-on with velocity 0 as a note-off.
    return std::clamp(static_cast<int>(std::lround(v + 5 * m_noise.white())), 1, 127);
  }

  double accentAt(double beat) const {
    if (beat == 0) return 1.0;
    if (std::floor(beat) == beat) return m_piece.beatsPerBar == 4 && beat == 2 ? 0.95 : 0.9;
    return 0.82;
  }

  std::vector<TuneNote> tuneFor(const Bar& bar, int previousKey) {
    const Section& s = *bar.section;
    // One phrase letter per bar, starting over when the phrase is shorter than the section, so a
    // section that is not final needs at least one letter. 'b' picks the second motif, a capital
    // varies the motif, 'c' ends the bar with a long note, 'e' is a single ending note and '-' a
    // rest.
    const char mark =
        bar.section->final
            ? 'e'
            : s.phrase[static_cast<std::size_t>(bar.indexInSection) % s.phrase.size()];
    if (mark == '-' || m_piece.motifs.empty()) return {};
    const int centre = m_piece.melodyCentre + s.melodyShift;
    // Offsets in semitones for each group of four bars: a centre of 67 gives targets 67, 69, 71
    // and 65.
    static constexpr int arch[] = {0, 2, 4, -2};
    const int target = centre + arch[bar.indexInSection % 4];
    // Goes halfway from the last key to the target, 72 and 67 giving 69, but heads straight for
    // the target when they are more than 7 semitones apart or no tune has sounded yet.
    const int aim =
        previousKey < 0 || std::abs(previousKey - target) > 7 ? target : (previousKey + target) / 2;
    const auto bl = static_cast<double>(m_piece.beatsPerBar);
    std::vector<TuneNote> out;
    auto add = [&](double beat, double length, int key) {
      out.push_back({bar.start + static_cast<std::uint32_t>(std::lround(beat * TicksPerBeat)),
                     static_cast<std::uint32_t>(std::lround(length * TicksPerBeat)), key,
                     accentAt(beat)});
    };
    if (mark == 'e') {
      // The last note rings through the whole final section, landing on the root.
      if (s.final && !bar.firstOfSection) return out;
      const Chord& c = chordAt(bar, 0, m_piece.beatsPerBar);
      const double length = s.final ? bl * bar.barsInSection : bl;
      add(0, length,
          nearestChordTone(c, previousKey < 0 ? target : previousKey,
                           s.final || bar.lastOfSection));
      return out;
    }
    const bool second = std::tolower(mark) == 'b' && m_piece.motifs.size() > 1;
    Motif motif = m_piece.motifs[second ? 1 : 0];
    // The variation is drawn anew for each capital, so the same letter can sound different from
    // bar to bar.
    if (std::isupper(static_cast<unsigned char>(mark))) motif = vary(motif, m_noise.below(4));
    const Chord& first = chordAt(bar, motif.front().beat, m_piece.beatsPerBar);
    // The motif's first note is placed here, on a chord tone, and the other steps count from it:
    // steps 2 3 4 become 0, 1 and 2 scale steps above the anchor.
    const int anchor = nearestChordTone(first, aim);
    const double cut = mark == 'c' ? bl / 2 : bl;
    for (const MotifNote& n : motif) {
      // Leaving the loop here is right only because the notes are ordered by beat.
      if (n.beat >= cut) break;
      int key = m_piece.scale.stepFrom(anchor, n.step - motif.front().step);
      const Chord& c = chordAt(bar, n.beat, m_piece.beatsPerBar);
      const bool strong = n.beat == 0 || (m_piece.beatsPerBar == 4 && n.beat == 2);
      // Notes of half a beat or more on beat 0, or on beat 2 of four, move to the nearest chord
      // tone; shorter or weaker ones may stay as passing notes of the scale. Over E major in A
      // natural minor, a weak G becomes G sharp, which is in the chord but not in the scale.
      if (strong && n.length >= 0.5) {
        key = nearestChordTone(c, key);
      } else if (!c.has(pitchClassOf(key))) {
        // A chord from outside the key (the major dominant in minor) lends its own note.
        for (int d : {-1, 1})
          if (c.has(pitchClassOf(key + d)) && !m_piece.scale.has(pitchClassOf(key + d))) key += d;
      }
      // Shortened at the cut: in a 'c' bar of four beats, a one-beat note at 1.5 lasts half a
      // beat, so it does not sound into the closing note.
      add(n.beat, std::min(n.length, cut - n.beat), key);
    }
    if (mark == 'c') {
      const Chord& c = chordAt(bar, cut, m_piece.beatsPerBar);
      const int from = out.empty() ? anchor : out.back().key;
      add(cut, bl - cut, nearestChordTone(c, from, bar.lastOfSection));
    }
    return out;
  }

  void playTune(MidiTrack& track, const Part& part, const Bar& bar,
                const std::vector<TuneNote>& tune) {
    for (const TuneNote& n : tune) {
      const int key = fold(n.key + part.transpose, part.low, part.high);
      const auto length =
          static_cast<std::uint32_t>(n.length * (n.length > TicksPerBeat ? 0.97 : part.gate));
      // Notes land around 6 ticks late. Stopping at zero also matters for the conversion to
      // unsigned below, where a negative shift would wrap.
      const int shift = std::max(0, humanize(6) + 6);
      track.note(n.tick + static_cast<std::uint32_t>(shift), length, key,
                 velocityFor(part, bar, n.accent));
    }
  }

  // A third or a sixth under the tune, always a tone of the chord.
  void playHarmony(MidiTrack& track, const Part& part, const Bar& bar,
                   const std::vector<TuneNote>& tune) {
    for (const TuneNote& n : tune) {
      const double beat = static_cast<double>(n.tick - bar.start) / TicksPerBeat;
      const Chord& c = chordAt(bar, beat, m_piece.beatsPerBar);
      // Walks down from 3 to at most 10 semitones below the tune until a chord tone turns up: over
      // C major, 67 gets 64, and 72 passes 69 and 68 to reach 67. A note with no chord tone in
      // that span stays without harmony.
      int key = n.key - 3;
      while (key > n.key - 10 && !c.has(pitchClassOf(key))) --key;
      if (!c.has(pitchClassOf(key))) continue;
      key = fold(key + part.transpose, part.low, part.high);
      const auto length = static_cast<std::uint32_t>(n.length * part.gate);
      track.note(n.tick + 8, length, key, velocityFor(part, bar, n.accent));
    }
  }

  std::vector<int> voicingFor(const Part& part, const Chord& chord) {
    // A reference into the map, so assigning to it stores the voicing that this part's next chord
    // is measured against.
    std::vector<int>& previous = m_voicings[part.id];
    if (part.voicing == Voicing::Power) {
      const int root = fold(chord.root, part.low, part.low + 11);
      previous = {root, root + 7, root + 12};
      return previous;
    }
    const std::vector<int> pcs = chord.pitchClasses();
    std::vector<int> tones(pcs.begin(),
                           pcs.begin() + static_cast<long>(std::min<std::size_t>(4, pcs.size())));
    std::vector<int> best;
    int bestCost = 1 << 30;
    // Tries each inversion from each octave of the part's range and keeps the cheapest voicing
    // that fits. After 60 64 67, an F chord as 60 65 69 costs 0 + 1 + 2 = 3, but as 65 69 72 it
    // costs 15. On equal cost the one found first stays.
    for (std::size_t inversion = 0; inversion < tones.size(); ++inversion) {
      for (int octave = part.low; octave <= part.high; octave += 12) {
        std::vector<int> v;
        int key = octave - 1;
        for (std::size_t i = 0; i < tones.size(); ++i) {
          const int pc = tones[(inversion + i) % tones.size()];
          // Moves up at least one key each time, so the tones rise strictly and lie as close
          // together as the inversion allows.
          do ++key;
          while (pitchClassOf(key) != pc);
          v.push_back(key);
        }
        if (v.front() < part.low || v.back() > part.high) continue;
        int cost = 0;
        if (previous.empty()) {
          cost = std::abs((v.front() + v.back()) / 2 - (part.low + part.high) / 2);
        } else {
          // When the chord has more tones than the one before, the extra ones are measured against
          // the previous top note.
          for (std::size_t i = 0; i < v.size(); ++i)
            cost += std::abs(v[i] - previous[std::min(i, previous.size() - 1)]);
        }
        if (cost < bestCost) {
          bestCost = cost;
          best = v;
        }
      }
    }
    // Reached when no inversion fits between low and high; the part then plays the root alone.
    if (best.empty()) best = {fold(chord.root, part.low, part.high)};
    previous = best;
    return best;
  }

  // Walks a step pattern: every sounding step starts a note that lasts through the '-' after it.
  template <typename KeysAt>
  void playPattern(MidiTrack& track, const Part& part, const Bar& bar, const std::string& pattern,
                   KeysAt keysAt, int bars = 1) {
    // Each bar starts the pattern from its first character again. Four beats at two steps give 8
    // steps of 240 ticks.
    const int steps = m_piece.beatsPerBar * part.stepsPerBeat * bars;
    const int stepTicks = TicksPerBeat / part.stepsPerBeat;
    for (int i = 0; i < steps; ++i) {
      const char token = pattern[static_cast<std::size_t>(i) % pattern.size()];
      // A '-' reached here has no note before it in this bar, so it is silent: holds do not cross
      // the bar line.
      if (token == '-' || token == '.') continue;
      int held = 1;
      while (i + held < steps &&
             pattern[static_cast<std::size_t>(i + held) % pattern.size()] == '-')
        ++held;
      const double beat = static_cast<double>(i) / part.stepsPerBeat;
      // A single step is shortened by the part's gate, while a held note lasts its full steps less
      // 10 ticks: "C--" at 240 ticks gives 710. The gap releases a key before it can be struck
      // again.
      const auto length =
          static_cast<std::uint32_t>(held == 1 ? stepTicks * part.gate : held * stepTicks - 10);
      // Loudness and time shift are drawn once per step, so the notes of a chord sound together
      // and equally loud.
      const int velocity = velocityFor(part, bar, accentAt(beat));
      const auto tick =
          bar.start + static_cast<std::uint32_t>(i * stepTicks + std::max(0, humanize(4) + 4));
      for (int key : keysAt(token, beat)) track.note(tick, length, key, velocity);
    }
  }

  // In the final section every part strikes once and holds to the end.
  static int finalBars(const Bar& bar) { return bar.section->final ? bar.barsInSection : 1; }
  // The holds must outlast the steps played, or the pattern would wrap and strike again. Two bars
  // of four beats at two steps per beat are 16 steps, against 257 characters here.
  static std::string finalPattern(char token, const Bar& bar, const Part& part) {
    return token +
           std::string(static_cast<std::size_t>(64 * finalBars(bar) * part.stepsPerBeat), '-');
  }

  void playComp(MidiTrack& track, const Part& part, const Bar& bar) {
    if (bar.section->final && !bar.firstOfSection) return;
    const std::string pattern = bar.section->final ? finalPattern('C', bar, part) : part.pattern;
    const Chord* current = nullptr;
    std::vector<int> voicing;
    playPattern(
        track, part, bar, pattern,
        [&](char token, double beat) {
          const Chord& c = chordAt(bar, beat, m_piece.beatsPerBar);
          // Compares the chord's place in the bar, so the voicing is chosen once per chord and the
          // notes of a broken chord all come from the same one.
          if (&c != current) {
            current = &c;
            voicing = voicingFor(part, c);
          }
          if (token == 'C') return voicing;
          // A digit picks one note of the voicing from the bottom and continues in the next
          // octave: '4' on 60 64 67 is index 1 an octave up, 76. Other characters sound nothing.
          const int index = token - '0';
          if (index < 0 || index > 9) return std::vector<int>{};
          const int octaves = index / static_cast<int>(voicing.size());
          return std::vector<int>{voicing[static_cast<std::size_t>(index) % voicing.size()] +
                                  12 * octaves};
        },
        finalBars(bar));
  }

  void playBass(MidiTrack& track, const Part& part, const Bar& bar) {
    if (bar.section->final && !bar.firstOfSection) return;
    const std::string pattern = bar.section->final ? finalPattern('R', bar, part) : part.pattern;
    // Stays null in the last bar of the piece, where an approach note leads to that bar's own
    // chord instead.
    const Bar* next = nullptr;
    for (std::size_t i = 0; i + 1 < m_bars.size(); ++i)
      if (&m_bars[i] == &bar) next = &m_bars[i + 1];
    playPattern(
        track, part, bar, pattern,
        [&](char token, double beat) {
          const Chord& c = chordAt(bar, beat, m_piece.beatsPerBar);
          const int root = fold(c.root, part.low, part.low + 11);
          const int tonic = fold(m_piece.scale.tonic, part.low, part.low + 11);
          // Any token without a case below plays the root.
          int key = root;
          switch (token) {
            case 'O':
              key = root + 12;
              break;
            case '3':
              // Uses the chord's own third when it has one, otherwise a major third; '7' likewise
              // falls back to 10 semitones.
              key = root + (c.intervals.size() > 1 ? c.intervals[1] : 4);
              break;
            case '5':
              key = root + 7;
              break;
            case '7':
              key = root + (c.intervals.size() > 3 ? c.intervals[3] : 10);
              break;
            case 'D':
              // 'D' and 'F' hold to the scale's tonic and the fifth above it, whatever the chord.
              key = tonic;
              break;
            case 'F':
              key = tonic + 7;
              break;
            case 'a': {
              const Chord& n = next ? next->chords.front() : c;
              // A semitone below the next bar's root, moved an octave if that is more than 7
              // semitones from the present root: with low 28, root 38 and next root 28, 27 becomes
              // 39.
              key = fold(n.root, part.low, part.low + 11) - 1;
              if (std::abs(key - root) > 7) key += key > root ? -12 : 12;
              break;
            }
            default:
              break;
          }
          // Octaves, fifths and approach notes can leave the part's range, so the result is folded
          // once more.
          return std::vector<int>{fold(key, part.low, part.high)};
        },
        finalBars(bar));
  }

  void playDrums(MidiTrack& track, const Part& part, const Bar& bar) {
    const Section& s = *bar.section;
    const std::uint32_t start = bar.start;
    auto hit = [&](std::uint32_t tick, int key, double level) {
      track.note(tick, TicksPerBeat / 4, key, velocityFor(part, bar, level));
    };
    if (s.final) {
      if (bar.firstOfSection) {
        if (s.crash) hit(start, CrashCymbal, 1.0);
        hit(start, BassDrum, 1.0);
      }
      return;
    }
    // The last bar of a section plays the fill in place of its usual pattern; a negative fill
    // means there is none.
    const int index = bar.lastOfSection && s.fill >= 0 ? s.fill : s.drums;
    // An index outside the list means no drums in this bar, and the crash at the end is left out
    // as well.
    if (index < 0 || index >= static_cast<int>(m_piece.drums.size())) return;
    const DrumPattern& pattern = m_piece.drums[static_cast<std::size_t>(index)];
    const int steps = m_piece.beatsPerBar * pattern.stepsPerBeat;
    const int stepTicks = TicksPerBeat / pattern.stepsPerBeat;
    for (const DrumVoice& voice : pattern.voices) {
      for (int i = 0; i < steps; ++i) {
        // Each voice wraps on its own length, so four written steps repeat four times in a pattern
        // of sixteen.
        const char c = voice.steps[static_cast<std::size_t>(i) % voice.steps.size()];
        const double level = c == 'X'   ? 1.0
                             : c == 'x' ? 0.8
                             : c == 'o' ? 0.6
                             : c == '-' ? 0.4
                                        : 0.0;
        if (level > 0) hit(start + static_cast<std::uint32_t>(i * stepTicks), voice.key, level);
      }
    }
    // Marks the start of each section that asks for it, except at the very opening of the piece.
    if (s.crash && bar.firstOfSection && &bar != &m_bars.front()) hit(start, CrashCymbal, 0.9);
  }

  const Piece& m_piece;
  Noise m_noise;
  std::vector<Bar> m_bars;
  std::uint32_t m_end = 0;
  std::map<char, std::size_t> m_tracks;
  std::map<char, std::vector<int>> m_voicings;
};

}  // namespace

// A new Arranger for each call starts the noise from the piece's seed again and carries over no
// bars or voicings.
MidiScore arrange(const Piece& piece) {
  return Arranger(piece).run();
}

}  // namespace audio
