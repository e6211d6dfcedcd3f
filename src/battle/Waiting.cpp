#include "battle/Waiting.h"

#include "control/TurnScreen.h"

namespace tv {

void WaitForCell(Game& g) {
  g.MoveMode = true;
  while (g.MoveMode) g.turnScreen().WaitForEvents();
}

}  // namespace tv
