#pragma once
// The hex field: cells, directions, cell <-> pixel mappings and the occupancy grid.
#include <algorithm>
#include <cstdint>

#include "core/Game.h"
#include "core/Numbers.h"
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

// The field on the battle screen: the centre of cell (0, 0), and the pixels from one column (one
// row) to the next; rows count upwards.
inline constexpr Long FieldOriginX = 320;
inline constexpr Long FieldOriginY = 190;
inline constexpr Long ColumnPitch = 15;
inline constexpr Long RowPitch = 10;
// A fighter's 48 x 96 picture is centred on its cell and its lowest 8 rows hang below the centre:
// the centre lies this far right of and below the picture's corner.
inline constexpr Long SpriteCentreX = 24;
inline constexpr Long SpriteCentreY = 88;

// A pixel worked out wide, for cells that come from files and may be any Long.
struct WidePixel {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// Pixels of cells far outside the field are held within +-PixelLimit: far off any screen, and
// small enough that sums and differences of two pixels stay within a Long.
inline constexpr Long PixelLimit = 1 << 24;

// Centre of a cell on the battle screen; fractional cells are allowed (halves round to even).
PixelPoint CellCentre(double X, double Y);
// Top-left corner of a fighter's 48 x 96 picture standing on the cell.
PixelPoint SpriteOrigin(double X, double Y);
// The centre of the whole cell (X, Y), however far off the field, without rounding or limits.
inline WidePixel CellCentreWide(Long X, Long Y) {
  return {ColumnPitch * std::int64_t{X} + FieldOriginX, FieldOriginY - RowPitch * std::int64_t{Y}};
}
// Step of a direction 0..5; any other number gives (0, 0).
CellOffset DirectionOffset(Long direction);
// The cell under a pixel; it may lie outside the field (callers check).
Cell PixelToCell(double x, double y);
// Direction value of a cell offset in sixths of a circle: 0..6 for a neighbour, +6 for a target
// that is not adjacent, -1 for one out of reach.
double DirectionTo(Long dx, Long dy);

// --- arithmetic on cells and facings ---
// A situation file may hold any Long in a fighter's X, Y and Direction, and the game keeps such a
// file as it is. Every sum or difference of them is therefore taken here, wide, and brought back
// into a Long, so that no rule needs to know how far off the field a fighter may stand.

inline std::int64_t wide(Long v) {
  return v;
}

// A facing 0..5 from any sum of facings and steps.
inline Long wrapDirection(std::int64_t d) {
  return static_cast<Long>(((d % 6) + 6) % 6);
}

// Offset between two cells; anything beyond the field is as far as it needs to be (every rule
// compares offsets with a few cells at most).
inline Long cellOffset(Long to, Long from) {
  return static_cast<Long>(std::clamp<std::int64_t>(wide(to) - from, -1000, 1000));
}

// The cell (X + dx, Y + dy). Near the ends of the Long range the sum stays at the end: a fighter
// that far off the field stays off it.
inline Cell OffsetCell(Long X, Long Y, std::int64_t dx, std::int64_t dy) {
  // Offsets are held within the Long range first, so the wide sums cannot overflow.
  return {holdInLong(wide(X) + holdInLong(dx)), holdInLong(wide(Y) + holdInLong(dy))};
}

// The cell steps steps away in a direction 0..5 (any other direction stays on the cell).
inline Cell StepCell(Long X, Long Y, Long direction, Long steps) {
  const CellOffset d = DirectionOffset(direction);
  return OffsetCell(X, Y, wide(steps) * d.dx, wide(steps) * d.dy);
}

// The first episode's background shows a walkable patch; the cells above it are scenery, and
// nobody walks there.
bool IsScenery(const Game& g, Long X, Long Y);
// Recomputes the whole occupancy grid from Episode and the fighter table.
void RebuildOccupancy(Game& g);
// Fills SurfaceNames with the direction and location forms of the four surfaces.
void FillSurfaceNames(FightTables& tables);

}  // namespace tv
