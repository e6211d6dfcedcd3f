#pragma once
// Recording a fight's start and result in the episode's statistics file.
#include <string>

#include "core/Game.h"

namespace tv {

// letter: "S" start, "V" victory, "N" draw, "D" defeat.
void RecordResult(Game& g, const std::string& letter);

}  // namespace tv
