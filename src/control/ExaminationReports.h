#pragma once
// What a fighter sees when it examines itself or another fighter, told line by line.
#include "core/Game.h"

namespace tv {

// First examine click on oneself in a turn.
void SelfReport(Game& g, Long self);
// A strike-mode click on oneself: the same report without the items that need a closer look.
void ShortSelfReport(Game& g, Long self);
// `self` looks at `other`.
void ReportOn(Game& g, Long self, Long other);

}  // namespace tv
