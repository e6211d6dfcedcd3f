/*
 * Words the hints for the panel's two actions and for refused moves, from the current fighter's
 * row and the price MoveCost gives. Nothing is charged or moved here.
 */
#include "control/PlayerHints.h"

#include "fight/BlowCatalogue.h"
#include "fight/Movement.h"

namespace tv {

namespace {

std::string points(Long n) {
  return std::to_string(n) + " ОД";
}

}  // namespace

bool PanelActionSelected(const Game& g) {
  const Fighter& f = g.F(g.CurrentFighter);
  if (f.BlowType != SurfaceAction) return false;
  // On the slabs the fourth type stays an ordinary blow while the stone is unused; in the gym it
  // belongs to the panel whatever the stone flag says.
  return g.Surface == Surface::Gym || (g.Surface == Surface::Slabs && f.StoneUsed());
}

std::string PanelActionHint(const Game& g) {
  if (!PanelActionSelected(g)) return {};
  const char* what = g.Surface == Surface::Gym ? "потушить свет и скрыться" : "поискать камень";
  return std::string("щёлкните по панели, чтобы ") + what + " (" + points(PanelActionPrice) + ")";
}

std::string PanelPointsHint(const Game& g) {
  return "нужно " + points(PanelActionPrice) + ", осталось " +
         points(g.F(g.CurrentFighter).ActionPoints);
}

std::string MoveHint(const Game& g, Long x, Long y) {
  const Long n = g.CurrentFighter;
  Long arrival = 0;
  const Long price = MoveCost(g, n, x, y, arrival);
  const Long left = g.F(n).ActionPoints;
  // MoveCost prices from where the fighter stands now, so the hint must be asked for before the
  // move is made.
  if (price <= left) return {};
  if (price >= ImpossibleMove) return "туда не пройти: клетка занята или путь загорожен";
  if (price == UnreachableMove)
    return "туда не дойти за один раз: ходят по прямой или на клетку через одну";
  return "ход туда стоит " + points(price) + ", осталось " + points(left);
}

}  // namespace tv
