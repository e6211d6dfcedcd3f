#pragma once
// Sounds and music through SDL2_mixer. Without an audio device, or without a soundfont for the
// music, the game simply stays silent: nothing here ever fails loudly.
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tv::ui {

class EventPacing;

class Audio {
 public:
  // Opens the default output device; the soundfont plays the MIDI music.
  explicit Audio(std::string soundFont = DefaultSoundFont);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static constexpr const char* DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

  bool deviceOpen() const { return m_open; }
  // Music needs the device, a MIDI decoder and a soundfont that is whole.
  bool musicAvailable() const;

  // Plays a WAV file to its end; window events keep running meanwhile. A missing or unreadable
  // file, or no device, plays nothing. A close of the window stops the sound and throws.
  void playToEnd(const std::string& path, EventPacing& pacing);
  // Starts a MIDI file in the background, replacing any music playing. The last file played
  // stays loaded for the next time.
  void playMusic(const std::string& path);
  void stopMusic();
  // The loudness of the sounds and of the music in percent; a change is heard at once (the
  // music) or in the next sound. Without a device they stay 0.
  void setVolumes(int soundPercent, int musicPercent);
  int soundVolume() const;
  int musicVolume() const;
  bool musicPlaying() const;

 private:
  Mix_Chunk* chunk(const std::string& path);

  bool m_open = false;
  std::string m_soundFont;
  bool m_soundFontUsable = false;
  std::map<std::string, Mix_Chunk*> m_chunks;
  Mix_Music* m_music = nullptr;
  std::string m_musicPath;
  std::string m_musicBytes;
};

}  // namespace tv::ui
