/*
 * Works out from the game's state what is to be drawn: where each sprite stands, in which order,
 * the colours of the lamps and the contents of the panel. The game is taken as const and nothing
 * is painted here; the results are plain values.
 */
#include "battle/BattlefieldDrawing.h"

#include <algorithm>

#include "control/PlayerHints.h"
#include "control/StrikePreview.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/Sprites.h"
#include "fight/BlowCatalogue.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

constexpr Long BlowKinds = 5;
constexpr Long SpeedKinds = 5;
constexpr Long SwingingSpeed = 4;

// Keeps an index from 0 to count - 1 and turns any other into -1: with a count of 5, 4 stays 4 and
// 5 becomes -1.
Long labelIndex(Long value, Long count) {
  return value >= 0 && value < count ? value : -1;
}

CritterPlacement placementAt(const Fighter& f, double X, double Y) {
  const PixelPoint origin = SpriteOrigin(X, Y);
  return {FrameOf(f), origin.x, origin.y};
}

}  // namespace

CritterPlacement PlacementOf(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  return placementAt(f, f.X, f.Y);
}

// The step is scaled in cells before it becomes pixels: fraction 0 gives the fighter's own cell, 1
// the neighbour in that direction, 0.5 the middle between them. The fighter's X and Y stay as they
// are.
CritterPlacement DisplacedPlacementOf(const Game& g, Long n, Long direction, double fraction) {
  const Fighter& f = g.F(n);
  const CellOffset step = DirectionOffset(direction);
  return placementAt(f, f.X + step.dx * fraction, f.Y + step.dy * fraction);
}

// Fighters on the field, larger Y first. Index 0, the template for new fighters, is left out.
// Fighters 1, 2 and 3 in rows 5, 7 and 5 come out as 2, 1, 3.
std::vector<Long> StackingOrder(const Game& g) {
  std::vector<Long> rows;
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  for (Long n = 1; n <= count; ++n) {
    const Fighter& f = g.F(n);
    if (isTrue(f.OnField) && f.Y >= MinCellY && f.Y <= MaxCellY) rows.push_back(n);
  }
  // Stable: within one screen row the ascending indexes stay in order.
  std::stable_sort(rows.begin(), rows.end(), [&](Long a, Long b) { return g.F(a).Y > g.F(b).Y; });
  return rows;
}

std::array<LampColour, layout::LampCount> LampColours(const Game& g) {
  const Long points = g.F(g.CurrentFighter).ActionPoints;
  // Negative points light no lamp, and points beyond the row light them all. With 3 points the
  // first three are lit; one more than LampCount lights every lamp and turns the last to LampMore.
  const Long lit = std::clamp<Long>(points, 0, layout::LampCount);
  std::array<LampColour, layout::LampCount> lamps;
  for (Long i = 0; i < layout::LampCount; ++i)
    lamps[static_cast<std::size_t>(i)] = i < lit ? LampLit : LampDark;
  // More points than lamps: the last one shines brighter.
  if (points > layout::LampCount) lamps.back() = LampMore;
  return lamps;
}

std::string SurfaceActionCaption(Long surface) {
  switch (surface) {
    case 1:
      return "Подсечка";
    case 2:
      return "Кинуть камнем";
    case 3:
      return "\"Туши свет\"";
    default:
      return "Кинуть песком";
  }
}

// Describes the current fighter's panel from scratch. Fields that get no value here, such as the
// turn price when no turn is needed, keep the defaults of PanelView.
PanelView DescribePanel(const Game& g) {
  const Long n = g.CurrentFighter;
  const Fighter& f = g.F(n);
  const bool fight = g.FightActive;
  PanelView panel;
  panel.name = DisplayName(g, n);
  panel.hits = IntText(f.Hits);
  panel.speed = IntText(f.Velocity);

  panel.frontBlowType = labelIndex(f.BlowType, BlowKinds);
  panel.speedBoxVisible = f.BlowType == Punch && fight;
  panel.frontSpeed = labelIndex(f.BlowSpeed, SpeedKinds);
  // The swinging punch costs its points plus one owed into the next turn.
  panel.cost = f.BlowType == Punch && f.BlowSpeed == SwingingSpeed
                   ? std::string("7+1 ОД")
                   : std::to_string(BlowCost(g, n)) + " ОД";

  // Settled before the aim marks and the captions, which both depend on it: a visible knife hides
  // the aim and renames the palm blow.
  panel.knifeVisible = f.HasKnife() == 1 && f.BlowType == Palm && fight;
  panel.stoneVisible =
      g.Surface == Surface::Slabs && f.BlowType == SurfaceAction && !f.StoneUsed() && fight;
  const bool aimShown = f.BlowType != SurfaceAction && !panel.knifeVisible && fight;
  // At most one of the two is true: the first without AimInjure, the second with it. Both are
  // false when the aim is not shown.
  panel.dangerVisible = {aimShown && !isTrue(f.AimInjure), aimShown && isTrue(f.AimInjure)};

  panel.blowCaptions = {"Удар кулаком", panel.knifeVisible ? "Удар ножом" : "Удар ладонью",
                        "Толчок", SurfaceActionCaption(g.Surface), "Удар ногой"};
  // On slabs the fourth caption depends on the fighter as well as on the surface: once the stone
  // is used, the same action is a search for another.
  if (g.Surface == Surface::Slabs)
    panel.blowCaptions[3] = f.StoneUsed() ? "Поискать камень" : "Кинуть камнем";
  panel.fightLabelsVisible = fight;

  if (const auto preview = PreviewUnderStrikeMark(g); preview && preview->check.turning > 0)
    panel.priceWithTurn = "с поворотом: " + std::to_string(preview->check.price()) + " ОД";
  // Only the player clicks the panel.
  if (fight && isTrue(f.Human)) panel.panelActionNote = PanelActionHint(g);
  return panel;
}

}  // namespace tv
