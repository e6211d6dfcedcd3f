/*
 * Holds a command in place, letting events run until MoveMode drops.
 */
#include "battle/Waiting.h"

#include "control/TurnScreen.h"

namespace tv {

void WaitForCell(Game& g) {
  g.Screen.MoveMode = true;
  while (g.Screen.MoveMode) g.turnScreen().WaitForEvents();
}

}  // namespace tv
