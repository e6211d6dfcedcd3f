#pragma once
// Choosing the battlefield surface, as the surface list does on every selection.
#include "core/Game.h"

namespace tv {

inline constexpr Long SurfaceKinds = 4;

// Sets Surface, lets the screen show its background and action caption, and rebuilds the
// occupancy grid.
void SelectSurface(Game& g, Long surface);

}  // namespace tv
