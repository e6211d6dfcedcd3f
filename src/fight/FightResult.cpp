#include "fight/FightResult.h"

namespace tv {

void RecordResult(Game& g, const std::string& letter) {
  if (g.keepResult) g.keepResult(g, letter);
}

}  // namespace tv
