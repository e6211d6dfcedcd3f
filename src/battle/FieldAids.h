#pragma once
// What the field shows to make a fight readable, decided from the game: a foot marker under
// every fighter (its side, whether the player controls it, whose turn it is, where it faces,
// whether it lies or is down), the cells a move can reach, the cell under the pointer and,
// when asked for, the whole grid. The screen draws them on the ground, under the fighters.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Game.h"
#include "core/Geometry.h"

namespace tv {

enum class Stance {
  Standing,
  Lying,  // knocked off its feet, it will stand up
  Down,   // out of the fight: it lies and is not struck
};

struct MarkerColour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const MarkerColour&) const = default;
};
// Team Б is the player's side.
inline constexpr MarkerColour PlayersSideColour{40, 150, 255};
inline constexpr MarkerColour OtherSideColour{235, 60, 45};
inline constexpr MarkerColour DownColour{128, 128, 128};
// The light ring of the fighter whose turn it is.
inline constexpr MarkerColour TurnColour{255, 235, 120};

struct FighterMarker {
  MarkerColour ring;     // the side's colour; grey once the fighter is down
  bool filled = false;   // the player controls this fighter: the ring is filled
  bool current = false;  // its turn: the light ring around it
  Stance stance = Stance::Standing;
  Long facing = -1;  // the notch on the ring, for a standing fighter; -1 for none
  bool operator==(const FighterMarker&) const = default;
};

// Fighter n's marker (a row on the field).
FighterMarker MarkerOf(const Game& g, Long n);

// The marker's box around the fighter's feet: its top-left corner relative to the fighter's
// picture, and its size. The cell centre is the middle of the box.
inline constexpr Long MarkerLeft = -6, MarkerTop = 76, MarkerWidth = 60, MarkerHeight = 24;
// The cell centre in the box.
inline constexpr Long MarkerCentreX = SpriteCentreX - MarkerLeft;
inline constexpr Long MarkerCentreY = SpriteCentreY - MarkerTop;

struct GroundPoint {
  double x = 0;
  double y = 0;
  bool operator==(const GroundPoint&) const = default;
};
// A cell's hexagon, its corners relative to the cell centre (neighbours 30 pixels apart in a
// row, rows 10 apart), counter-clockwise from the right edge's upper end.
inline constexpr std::array<GroundPoint, 6> HexCorners{{{15, -10.0 / 3},
                                                        {0, -20.0 / 3},
                                                        {-15, -10.0 / 3},
                                                        {-15, 10.0 / 3},
                                                        {0, 20.0 / 3},
                                                        {15, 10.0 / 3}}};
// The ring inside the hexagon, half its width and height.
inline constexpr double RingRadiusX = 14, RingRadiusY = 6;
// The notch for a facing 0..5, relative to the cell centre: its tip towards the facing cell
// and its base on the ring.
std::array<GroundPoint, 3> FacingNotch(Long facing);

struct GroundView {
  std::vector<Cell> grid;       // every cell of the ground, drawn faintly
  std::vector<Cell> reachable;  // the cells a move can reach, shaded
  bool outlined = false;        // the cell under the pointer is outlined
  Cell pointed;
  bool operator==(const GroundView&) const = default;
};

// The ground's cells: the grid while ShowGrid holds; in move mode during the player's turn, and
// while ShowReach holds, the cells whose move price the points left can pay; and the cell under
// the pointer.
GroundView DescribeGround(const Game& g);

}  // namespace tv
