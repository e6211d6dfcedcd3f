#include "fight/FightResult.h"

namespace tv {

// Placeholder until the statistics module lands: records nothing.
void RecordResult(Game&, const std::string&) {}

}  // namespace tv
