#include "battle/BattleScreenEvents.h"

#include "battle/FightFlow.h"
#include "battle/FightResultPanel.h"
#include "battle/SurfaceSelection.h"
#include "battle/Waiting.h"
#include "control/TurnScreen.h"
#include "core/EpisodeTables.h"
#include "core/Geometry.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {

namespace {

void pressStartStop(Game& g, bool byPlayer) {
  if (g.Screen.ChooserOpen || g.Busy) return;
  StartStopToggle(g, byPlayer);
}

// What only the turn flow can do, asked for by a handler of the player's input. A result the
// input decided is told first, before any turns that follow it.
void runOutcome(Game& g, InputOutcome outcome) {
  AfterAction(g);
  switch (outcome) {
    case InputOutcome::None:
      break;
    case InputOutcome::EndTurn:
      if (!g.Screen.ChooserOpen) EndOfTurn(g);
      break;
    case InputOutcome::PressStartStop:
      g.Busy = false;
      pressStartStop(g, false);
      break;
  }
  AfterAction(g);
}

// Giving a fight up, or leaving the game in one, while it has no result yet counts the fight
// as played all the same: its start is on record.
std::string stopQuestion(const Game& g, const char* question) {
  if (g.FightResult != FightResult::None) return question;
  const char* counted = g.HiddenFighter > 0 ? " Бой будет засчитан как ничья."
                                            : " Бой будет засчитан как сыгранный, без победы.";
  return std::string(question) + counted;
}

// "Создать": a copy of the template on the clicked cell.
void createFighter(Game& g) {
  WaitForCell(g);
  if (!g.Screen.MoveTargetValid) return;
  const Long x = g.Screen.MoveTargetX, y = g.Screen.MoveTargetY;
  // A fighter moved by hand leaves the grid behind until its next rebuild; the new one must not
  // land on it.
  RebuildOccupancy(g);
  if (g.Occupancy.at(x, y) != CellUse::Free) return;

  const Long n = ++g.FighterCount;
  g.turnScreen().CreateCritter(n);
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
  g.turnScreen().SetCritterVisible(n, true);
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

std::string StopFightQuestion(const Game& g) {
  return stopQuestion(g, "Закончить бой?");
}

std::string ExitQuestion(const Game& g) {
  // Leaving by "Выход" records nothing, not even the draw of an unfound hidden fighter.
  if (g.FightResult != FightResult::None) return "Выйти из игры?";
  return "Выйти из игры? Бой будет засчитан как сыгранный, без победы.";
}

bool Command1Click(Game& g) {
  if (g.Screen.ChooserOpen) return false;
  if (g.FightActive && !g.dialogs().AskYesNo(ExitQuestion(g), GameTitle, MessageIcon::Question))
    return false;
  SetFight(g, false);
  return true;
}

void Command2Click(Game& g) {
  if (g.Screen.ChooserOpen) return;
  // While something runs, only the computer playing on by itself, with no fighter of the
  // player's left to wait for, takes the stop, once its turn is over.
  const bool stopLater = g.Busy && g.FightActive && !PlayerFighterLeft(g);
  if (g.Busy && !stopLater) return;
  // After a result "Конец боя" only leaves the field; before one it gives the fight up.
  if (g.FightActive && g.FightResult == FightResult::None &&
      !g.dialogs().AskYesNo(StopFightQuestion(g), GameTitle, MessageIcon::Question))
    return;
  if (stopLater) {
    g.StopAsked = true;
    return;
  }
  pressStartStop(g, true);
}

void OnResultPanelPress(Game& g, ResultChoice choice) {
  ResultPanelPress(g, choice);
}

void Command3Click(Game& g) {
  if (g.Screen.ChooserOpen) return;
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
  g.turnScreen().SetShapeOD();
  g.turnScreen().UpdatePicture1();
  g.turnScreen().SetSplashVisible(false);
  g.view().ZOrders();
  g.LiveOutput = true;
  g.Busy = false;
  if (!g.FightActive) g.turnScreen().RequestChooser();
}

}  // namespace tv
