#pragma once
#include <filesystem>

#include "Signal.h"

namespace audio {

// Writes 16-bit mono PCM at SampleRate. Samples are clamped to [-1, 1]. False when the file
// cannot be written.
bool writeWav(const std::filesystem::path& path, const Signal& samples);

}  // namespace audio
