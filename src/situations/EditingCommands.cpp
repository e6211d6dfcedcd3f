#include "situations/EditingCommands.h"

#include "battle/Waiting.h"
#include "control/TurnScreen.h"
#include "fight/CurrentCharacteristics.h"
#include "protocol/Protocol.h"
#include "situations/GameWindows.h"

namespace tv {

namespace {

// The press on the battlefield that picks the cell also changes SelectedFighter, so the fighter
// to move is taken before the wait.
void moveFighter(Game& g, Long s) {
  g.Screen.MoveTargetValid = false;
  WaitForCell(g);
  if (!g.Screen.MoveTargetValid) return;
  // Onto any cell of the field, occupied or not; the occupancy grid catches up at its rebuild.
  g.F(s).X = g.Screen.MoveTargetX;
  g.F(s).Y = g.Screen.MoveTargetY;
  g.view().UpdateCritter(s);
}

void healFighter(Game& g, Long s) {
  RestoreFighter(g, s);
  g.view().UpdateCritter(s);
  AddProtocolLine(g, DisplayName(g, s) + Gendered(g.F(s), " прошёл лечение", " прошла лечение"));
}

void takeOffField(Game& g, Long s) {
  g.F(s).OnField = False;
  g.turnScreen().SetCritterVisible(s, false);
  AddProtocolLine(g, DisplayName(g, s) + Gendered(g.F(s), " ушёл", " ушла") + " с поля боя");
}

void makeTemplate(Game& g, Long s) {
  g.F(0) = g.F(s);
  RestoreFighter(g, 0);
}

void fighterCommand(Game& g, MenuItem item, Long s) {
  switch (item) {
    case MenuItem::mnMove:
      moveFighter(g, s);
      break;
    case MenuItem::mnRestore:
      healFighter(g, s);
      break;
    case MenuItem::mnDelete:
      takeOffField(g, s);
      break;
    case MenuItem::mnDefault:
      makeTemplate(g, s);
      break;
    // The four settings redraw nothing: the menu's check marks show them when it next opens.
    case MenuItem::mnCommandA:
      g.F(s).TeamA = True;
      break;
    case MenuItem::mnCommandB:
      g.F(s).TeamA = False;
      break;
    case MenuItem::mnHuman:
      g.F(s).Human = True;
      break;
    case MenuItem::mnAI:
      g.F(s).Human = False;
      break;
    case MenuItem::mnChange:
      g.Screen.AnnouncedFighter = 0;
      g.turnScreen().ShowPersonageEditor(false);
      break;
    case MenuItem::mnClear:
    case MenuItem::mnSettings:
      break;
  }
}

}  // namespace

void MenuItemClick(Game& g, MenuItem item) {
  if (item == MenuItem::mnClear) {
    g.protocol().Clear();
    return;
  }
  if (item == MenuItem::mnSettings) {
    g.windows().ShowSettings();
    return;
  }
  const Long s = g.Screen.SelectedFighter;
  // The fighter menu only opens on a fighter; a stale selection outside the table is ignored.
  if (s < 1 || s > g.FighterCount) return;
  fighterCommand(g, item, s);
}

}  // namespace tv
