// The shipped sounds and episode music: every file is where the game looks for it, loads
// through SDL_mixer, is as long as its moment allows, is as loud as every other sound, ends in
// silence and does not click once its last strike has passed; the four voices are told apart by
// their pitch; every piece of music lasts one to two minutes and has headroom in the mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Loudness.h"
#include "WavFile.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using levels::readWav;
using levels::Wav;

namespace {

const fs::path GameDir = TALIVERIA_GAME_DIR;
const fs::path LockedDir = GameDir / ".." / "gamedata" / "locked";
const char* const SoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The median fundamental over the loud, clearly periodic stretches of a voice, in Hz: frames
// of 40 ms, normalised autocorrelation, the shortest lag close to the best one (so a period is
// not mistaken for two).
double medianPitch(const Wav& wav) {
  const auto frame = static_cast<std::size_t>(wav.rate * 0.04);
  const auto hop = static_cast<std::size_t>(wav.rate * 0.01);
  const int minLag = wav.rate / 700, maxLag = wav.rate / 70;
  std::vector<double> energies;
  for (std::size_t s = 0; s + frame + static_cast<std::size_t>(maxLag) < wav.samples.size();
       s += hop) {
    double e = 0;
    for (std::size_t i = 0; i < frame; ++i) e += wav.samples[s + i] * wav.samples[s + i];
    energies.push_back(e);
  }
  if (energies.empty()) return 0;
  const double loudest = *std::max_element(energies.begin(), energies.end());
  std::vector<double> pitches;
  for (std::size_t f = 0; f < energies.size(); ++f) {
    if (energies[f] < 0.2 * loudest) continue;
    const std::size_t s = f * hop;
    std::vector<double> r(static_cast<std::size_t>(maxLag) + 1, 0.0);
    for (int lag = minLag; lag <= maxLag; ++lag) {
      double xy = 0, yy = 0;
      for (std::size_t i = 0; i < frame; ++i) {
        const double y = wav.samples[s + i + static_cast<std::size_t>(lag)];
        xy += wav.samples[s + i] * y;
        yy += y * y;
      }
      r[static_cast<std::size_t>(lag)] = xy / std::sqrt(energies[f] * yy + 1e-12);
    }
    const double best = *std::max_element(r.begin(), r.end());
    if (best < 0.6) continue;  // breath noise, not a voiced sound
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
      const auto l = static_cast<std::size_t>(lag);
      if (r[l] >= 0.9 * best && r[l] >= r[l - 1] && r[l] >= r[l + 1]) {
        pitches.push_back(static_cast<double>(wav.rate) / lag);
        break;
      }
    }
  }
  if (pitches.empty()) return 0;
  std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2),
                   pitches.end());
  return pitches[pitches.size() / 2];
}

struct MidiFacts {
  int format = -1, trackCount = 0;
  double seconds = 0;
  int noteOns = 0;
  std::map<int, int> programsByChannel;
};

std::uint32_t readVariableLength(const std::vector<std::uint8_t>& b, std::size_t& at,
                                 std::size_t end) {
  std::uint32_t v = 0;
  while (at < end) {
    const std::uint8_t c = b[at++];
    v = (v << 7) | (c & 0x7F);
    if (!(c & 0x80)) break;
  }
  return v;
}

// Walks every track of a standard MIDI file and measures its length through the tempo map.
std::optional<MidiFacts> readMidi(const fs::path& path) {
  const std::vector<std::uint8_t> b = readBytes(path);
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return std::nullopt;
  MidiFacts facts;
  facts.format = static_cast<int>(bigEndian(b, 8, 2));
  const int tracks = static_cast<int>(bigEndian(b, 10, 2));
  const std::uint32_t division = bigEndian(b, 12, 2);
  if (division == 0 || (division & 0x8000)) return std::nullopt;
  std::map<std::uint32_t, std::uint32_t> tempoAt = {{0, 500000}};
  std::uint32_t lastTick = 0;
  std::size_t at = 8 + bigEndian(b, 4, 4);
  for (int t = 0; t < tracks; ++t) {
    if (at + 8 > b.size() || std::string(b.begin() + static_cast<long>(at),
                                         b.begin() + static_cast<long>(at) + 4) != "MTrk")
      return std::nullopt;
    const std::size_t end = at + 8 + bigEndian(b, at + 4, 4);
    if (end > b.size()) return std::nullopt;
    ++facts.trackCount;
    std::size_t p = at + 8;
    std::uint32_t tick = 0;
    std::uint8_t status = 0;
    bool ended = false;
    while (p < end && !ended) {
      tick += readVariableLength(b, p, end);
      if (p >= end) return std::nullopt;
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF) {
        const std::uint8_t type = b[p++];
        const std::uint32_t len = readVariableLength(b, p, end);
        if (type == 0x51 && len == 3) tempoAt[tick] = bigEndian(b, p, 3);
        if (type == 0x2F) ended = true;
        p += len;
      } else if (status == 0xF0 || status == 0xF7) {
        p += readVariableLength(b, p, end);
      } else {
        const int kind = status >> 4;
        const int channel = status & 0x0F;
        const std::size_t dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
        if (kind == 0x9 && b[p + 1] > 0) ++facts.noteOns;
        if (kind == 0xC) facts.programsByChannel[channel] = b[p];
        p += dataBytes;
      }
    }
    if (!ended) return std::nullopt;
    lastTick = std::max(lastTick, tick);
    at = end;
  }
  double seconds = 0;
  std::uint32_t from = 0, tempo = 500000;
  for (const auto& [tick, micros] : tempoAt) {
    if (tick > lastTick) break;
    seconds += static_cast<double>(tick - from) / division * tempo / 1e6;
    from = tick;
    tempo = micros;
  }
  seconds += static_cast<double>(lastTick - from) / division * tempo / 1e6;
  facts.seconds = seconds;
  return facts;
}

// SDL audio opened once for the whole suite.
class MixerEnvironment {
 public:
  static MixerEnvironment& get() {
    static MixerEnvironment instance;
    return instance;
  }
  bool open() const { return m_open; }
  const std::string& error() const { return m_error; }

 private:
  MixerEnvironment() {
    // The checks need no loudspeaker: fall back to the silent driver unless SDL_AUDIODRIVER
    // names another (the environment variable wins over a hint of normal priority).
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
      m_error = std::string("SDL_Init(SDL_INIT_AUDIO) failed: ") + SDL_GetError();
      return;
    }
    Mix_Init(MIX_INIT_MID);
    Mix_SetSoundFonts(SoundFont);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      m_error = std::string("Mix_OpenAudio failed: ") + Mix_GetError();
      return;
    }
    m_open = true;
  }
  bool m_open = false;
  std::string m_error;
};

#define REQUIRE_MIXER()                                                                \
  ASSERT_TRUE(MixerEnvironment::get().open())                                          \
      << "cannot check loading through SDL_mixer: " << MixerEnvironment::get().error() \
      << " (the file checks above ran; run with SDL_AUDIODRIVER=dummy)"

struct SoundCase {
  const char* path;
  double minSeconds, maxSeconds;
  double quietAfter;  // seconds: the last strike, blast or consonant has begun by then
};

void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << c.path;
}

const SoundCase Sounds[] = {
    {"Sounds/misc/Kick.wav", 0.15, 0.6, 0.05},    {"Sounds/misc/Knife.wav", 0.2, 1.0, 0.3},
    {"Sounds/misc/Looser.wav", 0.4, 1.5, 0.45},   {"Sounds/misc/Censor.wav", 0.3, 1.5, 0.15},
    {"Sounds/misc/Toggle.wav", 0.15, 1.2, 0.2},   {"Sounds/misc/LevelUp.wav", 0.8, 2.6, 0.85},
    {"Sounds/stone/02.wav", 0.15, 1.0, 0.3},      {"Sounds/stone/04.wav", 0.3, 1.5, 0.85},
    {"Sounds/stone/05.wav", 0.2, 1.2, 0.5},       {"Sounds/man/Breath.wav", 0.15, 1.0, 0.5},
    {"Sounds/man/Pain.wav", 0.15, 1.2, 0.45},     {"Sounds/man/Balance.wav", 0.15, 1.0, 0.3},
    {"Sounds/woman/Breath.wav", 0.15, 1.0, 0.5},  {"Sounds/woman/Pain.wav", 0.15, 1.2, 0.45},
    {"Sounds/woman/Balance.wav", 0.15, 1.0, 0.3}, {"Sounds/boy/Breath.wav", 0.15, 1.0, 0.5},
    {"Sounds/boy/Pain.wav", 0.15, 1.2, 0.45},     {"Sounds/boy/Balance.wav", 0.15, 1.0, 0.3},
    {"Sounds/girl/Breath.wav", 0.15, 1.0, 0.5},   {"Sounds/girl/Pain.wav", 0.15, 1.2, 0.45},
    {"Sounds/girl/Balance.wav", 0.15, 1.0, 0.3},
};

// Every sound effect is judged by its loudest 400 ms, K-weighted (levels/Loudness.h), and all of
// them lie in one band two loudness units wide, so that no blow, cry or whistle jumps out of the
// rest. The generator aims at the middle, -18 LUFS.
constexpr double QuietestLufs = -19.0, LoudestLufs = -17.0;
// The end of a sound: its last 10 ms are below -60 dBFS, so that stopping does not tick.
constexpr double TailSeconds = 0.01, TailDbfs = -60.0;

// The first 10 ms stretch after `from` seconds whose sharpest bend (the largest second
// difference, which a step or a cut turns into a spike) is 12 dB above the 30 ms before it:
// something new started, or a sound was cut off. Stretches below -70 dBFS are the last bits
// of a tail and are not judged.
std::optional<double> clickAfter(const Wav& wav, double from) {
  const auto frame = static_cast<std::size_t>(wav.rate / 100);
  std::vector<double> bends;
  for (std::size_t start = 0; start + frame <= wav.samples.size(); start += frame) {
    double bend = 0;
    for (std::size_t i = std::max<std::size_t>(start, 2); i < start + frame; ++i) {
      const double* x = &wav.samples[i];
      bend = std::max(bend, std::abs(x[0] - 2 * x[-1] + x[-2]));
    }
    bends.push_back(levels::decibels(bend));
  }
  for (std::size_t k = 3; k < bends.size(); ++k) {
    const double at = static_cast<double>(k * frame) / wav.rate;
    const double before = std::max({bends[k - 1], bends[k - 2], bends[k - 3]});
    if (at >= from && bends[k] > -70 && bends[k] > before + 12) return at;
  }
  return std::nullopt;
}

class SoundFileTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFileTest, IsShortCleanPcmThatTheMixerLoads) {
  const SoundCase& c = GetParam();
  const fs::path path = GameDir / c.path;
  const std::optional<Wav> wav = readWav(path);
  ASSERT_TRUE(wav) << path << " is missing or not a WAV file";
  EXPECT_EQ(wav->format, 1) << "PCM";
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bits, 16);
  EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100) << wav->rate;
  EXPECT_GE(wav->seconds(), c.minSeconds);
  EXPECT_LE(wav->seconds(), c.maxSeconds);
  ASSERT_FALSE(wav->samples.empty());
  double peak = 0;
  for (double x : wav->samples) peak = std::max(peak, std::abs(x));
  EXPECT_LT(peak, 0.99) << "headroom left, nothing clipped";
  const double loudness = levels::maxMomentaryLoudness(wav->samples, wav->rate);
  EXPECT_GE(loudness, QuietestLufs) << "too quiet beside the other sounds";
  EXPECT_LE(loudness, LoudestLufs) << "jumps out of the other sounds";
  // Playback starts and stops at rest, or the speaker clicks.
  EXPECT_LT(std::abs(wav->samples.front()), 0.01);
  EXPECT_LT(levels::tailPeakDbfs(wav->samples, wav->rate, TailSeconds), TailDbfs)
      << "the sound is cut off instead of dying away";
  const std::optional<double> click = clickAfter(*wav, c.quietAfter);
  EXPECT_FALSE(click) << "a click at " << click.value_or(0) << " s, after the last strike";

  REQUIRE_MIXER();
  Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
  ASSERT_NE(chunk, nullptr) << Mix_GetError();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
  // The mixer converts the sound to its own rate and format, which may round its length.
  constexpr double ConversionSlackSeconds = 0.02;
  EXPECT_NEAR(chunk->alen / bytesPerSecond, wav->seconds(), ConversionSlackSeconds);
  Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(ShippedSounds, SoundFileTest, testing::ValuesIn(Sounds));

// Each cry is pitched by who utters it: men lowest, then women, then children; and no two voices
// share a pitch, so the player hears who was hit.
TEST(VoiceSounds, PitchRisesFromManToWomanToChildrenAndNoTwoVoicesMatch) {
  for (const char* kind : {"Breath", "Pain", "Balance"}) {
    std::map<std::string, double> pitch;
    for (const char* voice : {"man", "woman", "boy", "girl"}) {
      const fs::path path = GameDir / "Sounds" / voice / (std::string(kind) + ".wav");
      const std::optional<Wav> wav = readWav(path);
      ASSERT_TRUE(wav) << path;
      pitch[voice] = medianPitch(*wav);
      EXPECT_GT(pitch[voice], 70) << path << " has no voiced part";
    }
    SCOPED_TRACE(std::string(kind) + ": man " + std::to_string(pitch["man"]) + " Hz, woman " +
                 std::to_string(pitch["woman"]) + " Hz, boy " + std::to_string(pitch["boy"]) +
                 " Hz, girl " + std::to_string(pitch["girl"]) + " Hz");
    EXPECT_LT(pitch["man"] * 1.4, pitch["woman"]);
    EXPECT_LT(pitch["woman"], pitch["boy"]);
    EXPECT_LT(pitch["woman"], pitch["girl"]);
    // Ten percent is well beyond the estimator's jitter and about what the ear needs.
    EXPECT_GT(std::abs(pitch["boy"] - pitch["girl"]), 0.1 * std::min(pitch["boy"], pitch["girl"]));
  }
}

fs::path musicPath(int n) {
  return (n == 1 ? GameDir / "Vesk" : LockedDir) / (std::to_string(n) + ".mid");
}

class EpisodeMusicTest : public testing::TestWithParam<int> {};

TEST_P(EpisodeMusicTest, IsATypeOneFileOfOneToTwoMinutesThatTheMixerLoads) {
  const fs::path path = musicPath(GetParam());
  const std::optional<MidiFacts> midi = readMidi(path);
  ASSERT_TRUE(midi) << path << " is missing or not a well-formed MIDI file";
  EXPECT_EQ(midi->format, 1);
  EXPECT_GE(midi->trackCount, 4) << "a conductor track and at least three parts";
  EXPECT_GE(midi->programsByChannel.size(), 3u) << "at least three instruments";
  EXPECT_GT(midi->noteOns, 200);
  EXPECT_GE(midi->seconds, 60.0);
  EXPECT_LE(midi->seconds, 120.0);

  ASSERT_TRUE(fs::exists(SoundFont)) << SoundFont << " (timgm6mb-soundfont) is not installed";
  REQUIRE_MIXER();
  Mix_Music* music = Mix_LoadMUS(path.string().c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  EXPECT_EQ(Mix_GetMusicType(music), MUS_MID);
  const double mixerSeconds = Mix_MusicDuration(music);
  // Some MIDI back ends cannot tell a length; when one can, it must agree with the tempo map.
  if (mixerSeconds > 0) {
    // A back end may count the last notes' fading, or leave out the silence at the end.
    constexpr double BackEndSlackSeconds = 3.0;
    EXPECT_NEAR(mixerSeconds, midi->seconds, BackEndSlackSeconds);
  }
  Mix_FreeMusic(music);
}

// The game's mixer plays music through FluidSynth at a gain of 1.2 at full music volume. Rendered
// with the same sound font at 3 dB more than that, no piece may reach full scale.
TEST_P(EpisodeMusicTest, DoesNotClipThreeDecibelsAboveTheMixersFullVolume) {
  const char* const synthesiser = "/usr/bin/fluidsynth";
  ASSERT_TRUE(fs::exists(synthesiser)) << synthesiser << " (fluidsynth) is not installed";
  ASSERT_TRUE(fs::exists(SoundFont)) << SoundFont << " (timgm6mb-soundfont) is not installed";
  const double gain = 1.2 * std::pow(10.0, 3.0 / 20.0);
  tv::test::TestFolder folder;
  const fs::path rendered = folder / "music.wav";
  const std::string command = std::string(synthesiser) + " -q -ni -g " + std::to_string(gain) +
                              " -r 44100 -F \"" + rendered.string() + "\" \"" + SoundFont +
                              "\" \"" + musicPath(GetParam()).string() + "\" > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::optional<Wav> wav = readWav(rendered);
  ASSERT_TRUE(wav) << "FluidSynth wrote no WAV file";
  EXPECT_GE(wav->seconds(), 60.0);
  // A clipped render sits at the largest 16-bit value; half a decibel below it is clean.
  EXPECT_LT(levels::peakDbfs(wav->samples), -0.5) << "the music clips at gain " << gain;
}

INSTANTIATE_TEST_SUITE_P(Episodes, EpisodeMusicTest, testing::Range(1, 8));

TEST(EpisodeMusic, EveryEpisodeHasItsOwnPiece) {
  std::vector<std::vector<std::uint8_t>> pieces;
  for (int n = 1; n <= 7; ++n) pieces.push_back(readBytes(musicPath(n)));
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j)
      EXPECT_TRUE(pieces[i] != pieces[j])
          << "episodes " << i + 1 << " and " << j + 1 << " share their music";
}

}  // namespace
