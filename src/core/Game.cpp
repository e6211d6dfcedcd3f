/*
 * Starts a game with a ClockRandom source and every rule on.
 */
#include "core/Game.h"

namespace tv {

Game::Game() : m_random(std::make_unique<ClockRandom>()) {
  Rules.fill(true);
}

Game::~Game() = default;

}  // namespace tv
