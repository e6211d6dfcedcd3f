#pragma once
// The hex field: cells, directions, cell <-> pixel mappings and the occupancy grid.
#include "core/Game.h"
#include "core/Types.h"

namespace tv {

struct PixelPoint {
  Long x = 0;
  Long y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct CellOffset {
  Long dx = 0;
  Long dy = 0;
  bool operator==(const CellOffset&) const = default;
};

struct Cell {
  Long X = 0;
  Long Y = 0;
  bool operator==(const Cell&) const = default;
};

// Pixels of cells far outside the field are held within +-PixelLimit: far off any screen, and
// small enough that sums and differences of two pixels stay within a Long.
inline constexpr Long PixelLimit = 1 << 24;

// Centre of a cell on the battle screen; fractional cells are allowed (halves round to even).
PixelPoint CellCentre(double X, double Y);
// Top-left corner of a fighter's 48 x 96 picture standing on the cell.
PixelPoint SpriteOrigin(double X, double Y);
// Step of a direction 0..5; any other number gives (0, 0).
CellOffset DirectionOffset(Long direction);
// The cell under a pixel; it may lie outside the field (callers check).
Cell PixelToCell(double x, double y);
// Direction value of a cell offset in sixths of a circle: 0..6 for a neighbour, +6 for a target
// that is not adjacent, -1 for one out of reach.
double DirectionTo(Long dx, Long dy);

// Recomputes the whole occupancy grid from Episode and the fighter table.
void RebuildOccupancy(Game& g);
// Fills SurfaceNames with the direction and location forms of the four surfaces.
void FillSurfaceNames(Game& g);

}  // namespace tv
