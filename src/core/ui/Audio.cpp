#include "core/ui/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "core/DataFiles.h"
#include "core/ui/EventPacing.h"

namespace tv::ui {

namespace {

constexpr int PollMs = 10;

// A memory block SDL reads a sound or music from; the game's own reading never waits on a pipe
// of the file's name, which SDL's would.
SDL_RWops* readable(const std::string& bytes) {
  return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// How long a loaded sound plays, from its size in the device's format.
int lengthMs(const Mix_Chunk* c) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  const long long frameBytes = static_cast<long long>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
  if (frameBytes <= 0) return 0;
  return static_cast<int>(1000LL * c->alen / frameBytes / frequency);
}

// The music's synthesizer loads its soundfont in parallel through OpenMP, whose threads (one a
// core) then spin idle for a while after every load, at every intro; one thread loads it quickly
// enough. The limit holds for the thread that loads it, the one the game runs on. Without the
// OpenMP library there is nothing to limit.
void limitSynthesizerThreads() {
  using SetThreads = void (*)(int);
  if (auto* set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

int mixerVolume(int percent) {
  return MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100;
}
int percentOf(int volume) {
  return (volume * 100 + MIX_MAX_VOLUME / 2) / MIX_MAX_VOLUME;
}

}  // namespace

Audio::Audio(std::string soundFont) : m_soundFont(std::move(soundFont)) {
  limitSynthesizerThreads();
  // SDL would turn SIGTERM and SIGINT into a quit event nobody reads, and the program could then
  // not be ended by a signal (a desktop session that closes, `kill`).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MID);
  // A damaged soundfont plays nothing, as a missing one does; the chooser then shows "!".
  m_soundFontUsable = SoundFontProblem(m_soundFont) == FileRefusal::None;
  if (m_soundFontUsable) Mix_SetSoundFonts(m_soundFont.c_str());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(8);
  m_open = true;
}

Audio::~Audio() {
  if (!m_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (m_music) Mix_FreeMusic(m_music);
  for (auto& [path, c] : m_chunks) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::musicAvailable() const {
  if (!m_open || !m_soundFontUsable) return false;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
    const std::string_view name = Mix_GetMusicDecoder(i);
    if (name == "MIDI" || name == "FLUIDSYNTH" || name == "TIMIDITY" || name == "NATIVEMIDI")
      return true;
  }
  return false;
}

Mix_Chunk* Audio::chunk(const std::string& path) {
  auto found = m_chunks.find(path);
  if (found != m_chunks.end()) return found->second;
  const FileBytes file = ReadOutsideFile(path, SoundFileLimit);
  SDL_RWops* source = readable(file.bytes);
  Mix_Chunk* loaded = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  m_chunks.emplace(path, loaded);
  return loaded;
}

void Audio::playToEnd(const std::string& path, EventPacing& pacing) {
  pacing.checkOpen();
  if (!m_open) return;
  Mix_Chunk* c = chunk(path);
  if (!c) return;
  const int channel = Mix_PlayChannel(-1, c, 0);
  if (channel < 0) return;
  // At a faster time scale the sound is cut off once its scaled length has passed.
  const bool cut = pacing.timeScale() < 1.0;
  const auto ends =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(pacing.scaled(lengthMs(c)));
  try {
    while (Mix_Playing(channel)) {
      if (cut && std::chrono::steady_clock::now() >= ends) {
        Mix_HaltChannel(channel);
        break;
      }
      pacing.wait(PollMs);
    }
  } catch (const ProgramClosing&) {
    Mix_HaltChannel(channel);
    throw;
  }
}

void Audio::playMusic(const std::string& path) {
  if (!m_open) return;
  Mix_HaltMusic();
  // The same music again (an episode's intro read once more) plays from the file already
  // loaded: every load builds a synthesizer of its own, which takes time and keeps a little
  // memory of the MIDI library's that is never given back.
  if (!m_music || path != m_musicPath) {
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    // The music is read from these bytes while it plays.
    m_musicBytes = ReadOutsideFile(path, MusicFileLimit).bytes;
    if (SDL_RWops* source = readable(m_musicBytes)) m_music = Mix_LoadMUS_RW(source, 1);
    m_musicPath = path;
  }
  if (m_music) Mix_PlayMusic(m_music, 1);
}

void Audio::setVolumes(int soundPercent, int musicPercent) {
  if (!m_open) return;
  Mix_Volume(-1, mixerVolume(soundPercent));
  Mix_VolumeMusic(mixerVolume(musicPercent));
}

int Audio::soundVolume() const {
  return m_open ? percentOf(Mix_Volume(-1, -1)) : 0;
}
int Audio::musicVolume() const {
  return m_open ? percentOf(Mix_VolumeMusic(-1)) : 0;
}

void Audio::stopMusic() {
  if (!m_open) return;
  Mix_HaltMusic();
}

bool Audio::musicPlaying() const {
  return m_open && m_music && Mix_PlayingMusic();
}

}  // namespace tv::ui
