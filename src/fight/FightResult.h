#pragma once
// Recording a fight's start and result.
#include <string>

#include "core/Game.h"

namespace tv {

// letter: "S" start, "V" victory, "N" draw, "D" defeat. The game's result keeper writes it down
// (the episode's statistics file) and announces it; a result is then owed to the player's panel.
void RecordResult(Game& g, const std::string& letter);

}  // namespace tv
