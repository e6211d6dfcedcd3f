// Prints the levels of WAV files, one line each, as a Markdown table row:
//   sound_levels FILE.wav...
// Columns: peak and RMS in dBFS, maximum momentary K-weighted loudness in LUFS (of the first
// channel), and the peak of the last 10 ms in dBFS. Used for the tables of docs/sound.md and to
// measure music rendered by FluidSynth.
#include <cstdio>
#include <optional>

#include "Loudness.h"
#include "WavFile.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.wav...\n", argv[0]);
    return 2;
  }
  std::printf("| file | seconds | peak dBFS | RMS dBFS | loudness LUFS | last 10 ms dBFS |\n");
  std::printf("|---|---|---|---|---|---|\n");
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    const std::optional<levels::Wav> wav = levels::readWav(argv[i]);
    if (!wav) {
      std::fprintf(stderr, "%s: not a 16-bit PCM WAV file\n", argv[i]);
      ++failures;
      continue;
    }
    const std::vector<double> first = wav->channel(0);
    std::printf("| %s | %.2f | %.1f | %.1f | %.1f | %.1f |\n", argv[i], wav->seconds(),
                levels::peakDbfs(wav->samples), levels::rmsDbfs(wav->samples),
                levels::maxMomentaryLoudness(first, wav->rate),
                levels::tailPeakDbfs(first, wav->rate, 0.01));
  }
  return failures == 0 ? 0 : 1;
}
