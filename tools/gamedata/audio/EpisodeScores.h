#pragma once
#include <vector>

#include "MidiWriter.h"

namespace audio {

// The intro music of the seven episodes, in episode order.
std::vector<MidiScore> episodeScores();

}  // namespace audio
