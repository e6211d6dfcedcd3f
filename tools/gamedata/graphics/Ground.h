#pragma once

#include <QColor>
#include <QImage>
#include <cstdint>
#include <functional>

namespace gfx {

// PlainParquet is the parquet without the court's painted lines.
enum class Ground { Sand, Grass, Slabs, Parquet, PlainParquet };

// A screen-sized (640 x 480) picture of the ground, seen like the field, filling everything.
QImage groundPicture(Ground ground, std::uint32_t seed);

// The hexagonal cell grid over the field: a dark line with a faint light edge below it.
void drawFieldGrid(QImage& picture, QColor dark, QColor light, double opacity,
                   const std::function<bool(int, int)>& keep = {});
// The grid in the colours and strength that keep the cells readable over the ground's own lines
// (plank rows, slab joints, blades of grass) without drowning the ground.
void drawFieldGrid(QImage& picture, Ground ground, const std::function<bool(int, int)>& keep = {});

// Darkens or tints a picture towards `tint` by `amount` (0 keeps it, 1 replaces it).
void tintPicture(QImage& picture, QColor tint, double amount);

}  // namespace gfx
