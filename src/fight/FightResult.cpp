#include "fight/FightResult.h"

namespace tv {

void RecordResult(Game& g, const std::string& letter) {
  if (g.keepResult) g.keepResult(g, letter);
  // A result is told on the panel once the action that decided it is over.
  if (letter != "S") g.Ending.owed = true;
}

}  // namespace tv
