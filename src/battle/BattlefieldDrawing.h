#pragma once
// What the battle screen draws, decided from the game: which picture each fighter shows and
// where, how the fighters and marks are stacked, the colours of the action-point lamps and the
// content of the action panel. The screen asks for these and only applies them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/ScreenLayout.h"

namespace tv {

struct CritterPlacement {
  Long frame = -1;  // -1: the fighter's fields name no picture; draw nothing
  Long left = 0;    // top-left corner of the upper image; the lower one is 48 pixels below
  Long top = 0;
  bool operator==(const CritterPlacement&) const = default;
};

// Fighter n at its cell.
CritterPlacement PlacementOf(const Game& g, Long n);
// Fighter n displaced from its cell towards a direction by a fraction of a step (a lunge or a
// step being animated); its cell is not changed.
CritterPlacement DisplacedPlacementOf(const Game& g, Long n, Long direction, double fraction);

// The rows of the fighters on the field from the farthest to the nearest: screen rows from
// Y = 18 down to -18, and within one row by ascending index, so each later one covers the earlier
// ones. The move mark lies under all of them, the other marks and the cloud over them.
std::vector<Long> StackingOrder(const Game& g);

struct LampColour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const LampColour&) const = default;
};
inline constexpr LampColour LampDark{0, 128, 0};
inline constexpr LampColour LampLit{0, 192, 0};
inline constexpr LampColour LampMore{0, 255, 0};

// The twelve lamps for CurrentFighter's action points, leftmost first.
std::array<LampColour, layout::LampCount> LampColours(const Game& g);

// The caption of blow type 3 for a surface: the surface's own action.
std::string SurfaceActionCaption(Long surface);

// Everything the action panel and the labels beside it show for CurrentFighter.
struct PanelView {
  std::string name;   // lblName
  std::string hits;   // Label1
  std::string speed;  // Label2
  // Which of the five blow labels lies in front; -1 when the fighter's field holds no blow type
  // (a damaged file), and none is brought forward.
  Long frontBlowType = 0;
  std::array<std::string, 5> blowCaptions;  // lblType(0..4)
  bool speedBoxVisible = false;             // frmSpeed
  Long frontSpeed = 0;  // which of the five speed labels lies in front; -1 as above
  std::string cost;     // lblOD
  bool knifeVisible = false;
  bool stoneVisible = false;
  std::array<bool, 2> dangerVisible{};  // imgDanger(0) "Цель: проучить", (1) "Цель: повредить"
  bool fightLabelsVisible = false;  // lblName, lblOD and the blow labels
  // Under the price, the price with the turn the blow at the fighter under the strike mark
  // would need first ("с поворотом: 4 ОД"); empty when it needs none.
  std::string priceWithTurn;
  // Where the selected panel action is done ("щёлкните по панели, чтобы …"); empty for a blow.
  std::string panelActionNote;
  bool operator==(const PanelView&) const = default;
};
PanelView DescribePanel(const Game& g);

}  // namespace tv
