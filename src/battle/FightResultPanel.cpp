/*
 * Decides when the panel with a fight's outcome appears, what it says and when the player may
 * leave the fight through it. The steps share g.Ending: owed marks a result still to be shown,
 * shown a panel on the screen, stayed a press on the stay button, and leaving a way out that
 * waits. Actions end in ShowDecidedResult or AfterAction, and button presses come through
 * ResultPanelPress. Stopping the fight through StartStopToggle leads to AfterFightStopped, which
 * carries out the waiting choice or shows a result still owed.
 */
#include "battle/FightResultPanel.h"

#include <string>

#include "battle/FightFlow.h"
#include "control/TurnScreen.h"
#include "fight/Narration.h"

namespace tv {

namespace {

const char* outcomeTitle(Byte result) {
  switch (result) {
    case 1:
      return "Победа";
    case 2:
      return "Ничья";
    case 3:
      return "Поражение";
    default:
      return "";
  }
}

const char* howItEnded(EndingKind kind) {
  switch (kind) {
    case EndingKind::LightOut:
      return "Свет погас, и вы скрылись в темноте";
    case EndingKind::Escape:
      return "Вы выбрались из парка через ворота";
    case EndingKind::HiddenUnfound:
      return "Затаившийся боец так и не выдал себя";
    case EndingKind::Fighters:
      return "";
  }
  return "";
}

bool leaving(ResultChoice choice) {
  return choice == ResultChoice::Again || choice == ResultChoice::Episodes;
}

// The choice comes by value, so clearing g.Ending.leaving does not lose it. The flags are cleared
// before the screen is asked to move on, so the request does not find the same choice still
// waiting.
void leave(Game& g, ResultChoice choice) {
  g.Ending.leaving = ResultChoice::None;
  g.Ending.shown = false;
  g.turnScreen().HideFightResult();
  if (choice == ResultChoice::Again) {
    g.turnScreen().RequestEpisodeAgain();
  } else {
    g.turnScreen().RequestChooser();
  }
}

void showPanel(Game& g) {
  g.Ending.owed = false;
  g.Ending.shown = true;
  g.turnScreen().ShowFightResult(DescribeFightResult(g));
}

}  // namespace

ResultPanel DescribeFightResult(const Game& g) {
  const FightEnding& e = g.Ending;
  const FightFigures& f = e.figures;
  ResultPanel panel;
  panel.title = outcomeTitle(g.FightResult);
  // While the fight still runs, stayed alone does not shorten the panel; a compact one has just
  // the title and two buttons.
  panel.compact = e.stayed && !g.FightActive;
  panel.buttons = {{AgainCaption, ResultChoice::Again}, {EpisodesCaption, ResultChoice::Episodes}};
  if (panel.compact) return panel;
  panel.buttons.push_back({StayCaption, ResultChoice::Stay});
  if (const std::string how = howItEnded(e.kind); !how.empty()) panel.lines.push_back(how);
  panel.lines.push_back("Ходов: " + std::to_string(f.turns));
  panel.lines.push_back("Ударов: нанесено " + std::to_string(f.blowsLanded) + ", пропущено " +
                        std::to_string(f.blowsTaken));
  panel.lines.push_back("Урон: нанесено " + FormatWholeAmount(f.damageDealt) + ", получено " +
                        FormatWholeAmount(f.damageTaken));
  // The way on stands apart from the figures of the fight behind.
  if (!e.progress.empty()) {
    panel.lines.push_back("");
    panel.lines.push_back(e.progress);
  }
  return panel;
}

void ShowDecidedResult(Game& g) {
  if (g.Ending.owed && g.FightResult != FightResult::None) showPanel(g);
}

void AfterAction(Game& g) {
  ShowDecidedResult(g);
  // StartStopToggle would start a fight if none were active and does nothing while Busy, so both
  // are checked first; until then the choice stays in leaving.
  if (LeavingAsked(g) && g.FightActive && !g.Busy && !g.Screen.ChooserOpen) StartStopToggle(g);
}

bool LeavingAsked(const Game& g) {
  return leaving(g.Ending.leaving);
}

void ResultPanelPress(Game& g, ResultChoice choice) {
  if (g.Screen.ChooserOpen || g.FightResult == FightResult::None) return;
  if (choice == ResultChoice::Stay) {
    g.Ending.stayed = true;
    if (g.FightActive) {
      g.Ending.shown = false;
      g.turnScreen().HideFightResult();
    } else {
      g.turnScreen().ShowFightResult(DescribeFightResult(g));
    }
    return;
  }
  if (!leaving(choice)) return;
  if (!g.FightActive) {
    leave(g, choice);
    return;
  }
  // While the computer acts the fight cannot stop; the turn flow stops it at the next turn.
  g.Ending.leaving = choice;
  AfterAction(g);
}

void AfterFightStopped(Game& g, bool byPlayer) {
  FightEnding& e = g.Ending;
  if (leaving(e.leaving)) {
    leave(g, e.leaving);
    return;
  }
  const bool seen = !e.owed && (e.shown || e.stayed);
  if (g.FightResult == FightResult::None || (byPlayer && seen)) {
    if (e.shown) g.turnScreen().HideFightResult();
    e.shown = false;
    g.turnScreen().RequestChooser();
    return;
  }
  // A panel already up stays as it is, now over the stopped fight.
  if (e.shown && !e.owed) return;
  // If the player pressed the stay button in mid-fight and the rules stop the fight later, stayed
  // is still true here; clearing it brings back the full panel instead of the compact one.
  e.stayed = false;
  showPanel(g);
}

void ForgetFightEnding(Game& g) {
  // Must come before the reset, which wipes the flag telling that a panel is up.
  if (g.Ending.shown) g.turnScreen().HideFightResult();
  g.Ending = {};
}

}  // namespace tv
