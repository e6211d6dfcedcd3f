#pragma once
// Choosing the battlefield surface, as the surface list does on every selection.
#include "core/Game.h"

namespace tv {

inline constexpr Long SurfaceKinds = 4;

// Sets Surface, gives the screen the surface's background picture (Master.dat/Back<s>.bmp; the
// game cannot be played without it) and its action caption, and rebuilds the occupancy grid.
void SelectSurface(Game& g, Long surface);

}  // namespace tv
