#include "battle/SurfaceSelection.h"

#include <string>

#include "battle/GraphicsFiles.h"
#include "core/DataFiles.h"
#include "core/Geometry.h"

namespace tv {

void SelectSurface(Game& g, Long surface) {
  g.Surface = surface;
  const std::string background = "Master.dat/Back" + std::to_string(surface) + ".bmp";
  if (!g.view().SetBackground(FindDataFile(g.programPath(background)).string()))
    g.view().FatalError(MissingPictureMessage(background));
  g.view().SurfaceShown(surface);
  RebuildOccupancy(g);
}

}  // namespace tv
