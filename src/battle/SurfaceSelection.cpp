#include "battle/SurfaceSelection.h"

#include <string>

#include "battle/GraphicsFiles.h"
#include "control/TurnScreen.h"
#include "core/DataFiles.h"
#include "core/Geometry.h"

namespace tv {

void SelectSurface(Game& g, Long surface) {
  g.Surface = surface;
  const std::string background = "Master.dat/Back" + std::to_string(surface) + ".bmp";
  const std::filesystem::path path = FindDataFile(g.Files.programPath(background));
  if (!g.turnScreen().SetBackground(path.string())) {
    // A file the screen could read but not show is a damaged picture.
    const FileRefusal refusal = OutsideFile(path).refusal();
    g.turnScreen().FatalError(PictureProblemMessage(
        background, refusal == FileRefusal::None ? FileRefusal::Damaged : refusal));
  }
  g.turnScreen().SurfaceShown(surface);
  RebuildOccupancy(g);
}

}  // namespace tv
