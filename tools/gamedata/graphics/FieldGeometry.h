#pragma once

#include <QPainterPath>
#include <QPointF>
#include <cmath>
#include <functional>

namespace gfx {

// The battle screen's field as the rules see it: cell (X, Y) with X + Y even is centred at
// (15 X + 320, 190 - 10 Y). In the world the cells are regular hexagons 30 units across, so one
// screen pixel up is 1 / sin(view) world units away from the viewer.
inline const double kViewSin = 10.0 / (15.0 * std::sqrt(3.0));
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The bottom strip of the screen (protocol, panel, buttons) starts here.
constexpr int kStripTop = 371;

inline QPointF cellCentre(int x, int y) {
  return {15.0 * x + 320, 190.0 - 10.0 * y};
}

// Ground coordinates in world units (x right, y away from the viewer) of a screen pixel.
inline QPointF screenToGround(double sx, double sy) {
  return {sx - 320, (190 - sy) / kViewSin};
}
inline QPointF groundToScreen(double wx, double wy) {
  return {wx + 320, 190 - wy * kViewSin};
}

// The outline of one cell: a pointy-topped hexagon flattened by the view.
QPainterPath cellHexagon(QPointF centre, double shrink = 0);

// All field cells accepted by `keep` (all of them when it is empty), as one path so that shared
// edges are stroked once.
QPainterPath fieldGrid(const std::function<bool(int, int)>& keep = {});

// The walkable floor of the first episode's room: below both wall lines, which meet at the
// room's corner (293, 179).
bool belowRoomWalls(double px, double py);

}  // namespace gfx
