#pragma once

#include <QImage>

namespace gfx {

// The move mark over a cell: the hexagon and the cost 0..10, or 11 for "cannot afford". 48 x 48,
// the cell centre at (24, 39), where the battle screen puts it.
QImage moveMark(int cost);
// Strike crosshair, 32 x 32, aimed at (16, 15).
QImage targetMark();
// Examine pointer, 32 x 32, its tip at (3, 5).
QImage pointerMark();
// The form's own pointer during a fight: a small ring around its centre (16, 16).
QImage formCursor();
// Small opaque tiles beside the pointer: an eye (24 x 16), turn arrows (20 x 20).
QImage lookMark();
QImage turnMark(bool left);
// Aim icons of the action panel, 32 x 32: to teach a lesson (a fist) or to injure.
QImage aimIcon(bool injure);
// Panel markers: a knife and a stone.
QImage knifeMarker();
QImage stoneMarker();

// Clears faint fringes and lifts near-black pixels, so that alpha and "not black when painted
// onto black" mark the same pixels.
QImage finishedIcon(const QImage& drawn);

}  // namespace gfx
