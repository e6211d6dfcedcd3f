/*
 * Turns the field's cells into outlines for drawing and tests which points lie on the first room's
 * floor, all in screen pixels with y growing downwards.
 */
#include "FieldGeometry.h"

namespace gfx {

QPainterPath cellHexagon(QPointF c, double shrink) {
  const double halfWidth = 15 - shrink;
  // Unshrunk, a tip reaches 20/3 up, just where the next row's lower shoulder lies (10 - 10/3), so
  // neighbours share edges.
  const double tip = 20.0 / 3.0 - shrink * 0.45;
  const double shoulder = 10.0 / 3.0 - shrink * 0.2;
  QPainterPath path;
  path.moveTo(c.x(), c.y() - tip);
  path.lineTo(c.x() + halfWidth, c.y() - shoulder);
  path.lineTo(c.x() + halfWidth, c.y() + shoulder);
  path.lineTo(c.x(), c.y() + tip);
  path.lineTo(c.x() - halfWidth, c.y() + shoulder);
  path.lineTo(c.x() - halfWidth, c.y() - shoulder);
  path.closeSubpath();
  return path;
}

QPainterPath fieldGrid(const std::function<bool(int, int)>& keep) {
  QPainterPath grid;
  for (int y = -18; y <= 18; ++y)
    for (int x = -21; x <= 21; ++x) {
      if ((x + y) % 2 != 0) continue;
      if (keep && !keep(x, y)) continue;
      grid.addPath(cellHexagon(cellCentre(x, y)));
    }
  return grid;
}

bool belowRoomWalls(double px, double py) {
  // Both lines give 179 at px = 293; the first rules left of it, the second right.
  return !(py < 249 - 70 * px / 293 || py < 179 + (196 * px - 57428) / 260);
}

}  // namespace gfx
