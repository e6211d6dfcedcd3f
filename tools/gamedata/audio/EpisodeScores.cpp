#include "EpisodeScores.h"

#include "Episodes.h"

namespace audio {

std::vector<MidiScore> episodeScores() {
  return std::vector<MidiScore>(7, arrange(firstContactScore()));
}

}  // namespace audio
