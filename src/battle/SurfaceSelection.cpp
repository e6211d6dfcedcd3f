#include "battle/SurfaceSelection.h"

#include "core/Geometry.h"

namespace tv {

void SelectSurface(Game& g, Long surface) {
  g.Surface = surface;
  g.view().SurfaceShown(surface);
  RebuildOccupancy(g);
}

}  // namespace tv
