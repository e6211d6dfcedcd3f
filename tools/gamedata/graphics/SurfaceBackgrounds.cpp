/*
 * Builds a battle background from a ground texture with a fixed seed, the grid in that ground's
 * style and the panel strip, which comes last because it paints over the lower part.
 */
#include "Backgrounds.h"
#include "FieldGeometry.h"
#include "Ground.h"
#include "PanelStrip.h"

namespace gfx {

QImage surfaceBackground(int surface) {
  QImage picture;
  switch (surface) {
    case 0:
      picture = groundPicture(Ground::Sand, 101);
      drawFieldGrid(picture, Ground::Sand);
      break;
    case 1:
      picture = groundPicture(Ground::Grass, 202);
      drawFieldGrid(picture, Ground::Grass);
      break;
    case 2:
      picture = groundPicture(Ground::Slabs, 303);
      drawFieldGrid(picture, Ground::Slabs);
      break;
    // Surface 3 lands here, and so does any number outside 0 to 2.
    default:
      picture = groundPicture(Ground::Parquet, 404);
      drawFieldGrid(picture, Ground::Parquet);
      break;
  }
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx
