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
      drawFieldGrid(picture, QColor(120, 86, 44), QColor(255, 240, 200), 0.28);
      break;
    case 1:
      picture = groundPicture(Ground::Grass, 202);
      drawFieldGrid(picture, QColor(24, 52, 16), QColor(190, 230, 140), 0.22);
      break;
    case 2:
      picture = groundPicture(Ground::Slabs, 303);
      drawFieldGrid(picture, QColor(60, 56, 50), QColor(240, 236, 226), 0.22);
      break;
    default:
      picture = groundPicture(Ground::Parquet, 404);
      drawFieldGrid(picture, QColor(90, 52, 20), QColor(255, 230, 180), 0.24);
      break;
  }
  paintPanelStrip(picture);
  return picture;
}

}  // namespace gfx
