/*
 * Decodes 16-bit PCM WAV bytes into doubles for measuring. readWav loads the whole file, walks its
 * chunks and fills a Wav, with littleEndian putting together each multi-byte field; channel then
 * picks one channel out of the interleaved samples.
 */
#include "WavFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace levels {
namespace {

std::uint32_t littleEndian(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Starts at the highest byte: 44 AC 00 00 gives 0xAC44, which is 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

}  // namespace

std::vector<double> Wav::channel(int index) const {
  std::vector<double> out;
  if (channels <= 0 || index < 0 || index >= channels) return out;
  const auto step = static_cast<std::size_t>(channels);
  out.reserve(samples.size() / step);
  for (std::size_t i = static_cast<std::size_t>(index); i < samples.size(); i += step)
    out.push_back(samples[i]);
  return out;
}

std::optional<Wav> readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return std::nullopt;
  Wav wav;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
    const std::size_t size = littleEndian(b, at + 4, 4);
    const std::size_t body = at + 8;
    // A chunk that claims more bytes than the file holds rejects the whole file, so the reads
    // below stay inside b.
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(littleEndian(b, body, 2));
      wav.channels = static_cast<int>(littleEndian(b, body + 2, 2));
      wav.rate = static_cast<int>(littleEndian(b, body + 4, 4));
      wav.bits = static_cast<int>(littleEndian(b, body + 14, 2));
    } else if (id == "data" && wav.bits == 16) {
      // 0x8000 becomes -1.0 and 0x7FFF just under 1; an odd last byte is left out.
      for (std::size_t i = body; i + 1 < body + size; i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(littleEndian(b, i, 2)) / 32768.0);
      haveData = true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 8 + 5 + 1 bytes.
    at = body + size + (size & 1);
  }
  if (!haveData) return std::nullopt;
  return wav;
}

}  // namespace levels
