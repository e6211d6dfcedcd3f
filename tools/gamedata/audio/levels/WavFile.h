#pragma once
// Reading the PCM WAV files the game ships (and that FluidSynth renders) for measuring.
#include <filesystem>
#include <optional>
#include <vector>

namespace levels {

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // interleaved, in [-1, 1]
  double seconds() const {
    return rate && channels ? static_cast<double>(samples.size()) / channels / rate : 0;
  }
  // The samples of one channel (0-based).
  std::vector<double> channel(int index) const;
};

// Walks the chunks of a RIFF WAVE file and decodes 16-bit PCM data; nullopt when the file is
// missing, is not a WAV file or holds no 16-bit data chunk.
std::optional<Wav> readWav(const std::filesystem::path& path);

}  // namespace levels
