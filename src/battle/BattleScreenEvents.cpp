#include "battle/BattleScreenEvents.h"

#include "battle/FightFlow.h"
#include "battle/SurfaceSelection.h"
#include "core/Geometry.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {

namespace {

// What only the turn flow can do, asked for by a handler of the player's input.
void runOutcome(Game& g, InputOutcome outcome) {
  switch (outcome) {
    case InputOutcome::None:
      break;
    case InputOutcome::EndTurn:
      if (!g.ChooserOpen) EndOfTurn(g);
      break;
    case InputOutcome::PressStartStop:
      g.Busy = false;
      Command2Click(g);
      break;
  }
}

// "Создать": a copy of the template on the clicked cell.
void createFighter(Game& g) {
  g.MoveMode = true;
  while (g.MoveMode) g.view().WaitForEvents();
  if (!g.MoveTargetValid) return;
  const Long x = g.MoveTargetX, y = g.MoveTargetY;
  // A fighter moved by hand leaves the grid behind until its next rebuild; the new one must not
  // land on it.
  RebuildOccupancy(g);
  if (g.Occupancy.at(x, y) != 0) return;

  const Long n = ++g.FighterCount;
  g.view().CreateCritter(n);
  Fighter& f = g.F(n);
  f = g.F(0);
  f.OnField = True;
  f.Direction = static_cast<Long>(g.Rnd() * 6);
  f.X = x;
  f.Y = y;
  // The first fighter of an empty table is the player's own, in team Б.
  if (n == 1) {
    f.TeamA = False;
    f.Human = True;
  }
  RestoreFighter(g, n);
  RebuildOccupancy(g);
  g.view().UpdateCritter(n);
  g.view().ZOrders();
  g.view().SetCritterVisible(n, true);
}

}  // namespace

void OnFormMouseMove(Game& g, MouseButton button, double x, double y) {
  FormMouseMove(g, button, x, y);
}

void OnFormMouseDown(Game& g, MouseButton button, double x, double y) {
  runOutcome(g, FormMouseDown(g, button, x, y));
}

void OnPanelMouseDown(Game& g, MouseButton button) {
  runOutcome(g, PanelMouseDown(g, button));
}

void OnDangerClick(Game& g, int i) {
  DangerClick(g, i);
}

void OnKeyPress(Game& g, char32_t character) {
  runOutcome(g, KeyPress(g, character));
}

void OnKeyUp(Game& g, ReleasedKey key, KeyModifiers modifiers) {
  KeyUp(g, key, modifiers);
}

bool Command1Click(Game& g) {
  if (g.ChooserOpen) return false;
  SetFight(g, false);
  return true;
}

void Command2Click(Game& g) {
  if (g.ChooserOpen) return;
  if (g.Busy) {
    // The computer plays on by itself when no fighter of the player's is left to wait for: the
    // stop is taken once its turn is over.
    if (g.FightActive && !PlayerFighterLeft(g)) g.StopAsked = true;
    return;
  }
  StartStopToggle(g);
}

void Command3Click(Game& g) {
  if (g.ChooserOpen) return;
  if (g.FightActive) {
    EndOfTurn(g);
    return;
  }
  if (g.Busy || g.FighterCount >= MaxFighters) return;
  createFighter(g);
}

void SurfaceListClick(Game& g, Long index) {
  // The list holds the four surfaces; a list emptied or set to nothing selects none.
  if (index < 0 || index >= SurfaceKinds) return;
  SelectSurface(g, index);
}

void FinishGraphicsLoading(Game& g) {
  SurfaceListClick(g, g.Surface);
  SetFight(g, false);
  g.view().SetShapeOD();
  g.view().UpdatePicture1();
  g.view().SetSplashVisible(false);
  g.view().ZOrders();
  g.LiveOutput = true;
  g.Busy = false;
  if (!g.FightActive) g.view().RequestChooser();
}

}  // namespace tv
