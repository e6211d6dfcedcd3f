#include "control/TurnScreen.h"

#include "core/Game.h"

namespace tv {

// Game sits below this layer and cannot make the quiet screen itself.
TurnScreen& Game::turnScreen() {
  // It holds nothing, so all the games without a screen can share it.
  static QuietTurnScreen quiet;
  return m_turnScreen ? *m_turnScreen : quiet;
}

}  // namespace tv
