#include "situations/GameWindows.h"

#include "core/Game.h"

namespace tv {

// Game sits below this layer and cannot make the quiet windows itself.
GameWindows& Game::windows() {
  // They hold nothing, so all the games without a screen can share them.
  static QuietWindows quiet;
  return m_windows ? *m_windows : quiet;
}

}  // namespace tv
