#pragma once
// Every sound effect of the game, each made from scratch by its own recipe.
#include <string>
#include <vector>

#include "Signal.h"

namespace audio {

struct NamedSound {
  std::string relativePath;  // below the game folder, with '/'
  Signal samples;            // finished: normalised and faded
};

std::vector<NamedSound> miscSounds();
std::vector<NamedSound> stoneSounds();
std::vector<NamedSound> voiceSounds();

}  // namespace audio
