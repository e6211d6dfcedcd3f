#include "battle/FightFlow.h"

#include <filesystem>
#include <system_error>

#include "battle/FightResultPanel.h"
#include "battle/SwearString.h"
#include "battle/TurnBookkeeping.h"
#include "control/PlanSearch.h"
#include "control/TurnScreen.h"
#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "fight/CurrentCharacteristics.h"
#include "fight/FightFigures.h"
#include "fight/FightOutput.h"
#include "fight/FightResult.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv {

namespace {

constexpr Long TurnStartPause = 400;
constexpr Long CloudPause = 1000;
constexpr double RageChance = 0.1;

enum class TurnStart {
  Refused,        // no turn was started: the fight should stop
  PlayerWaits,    // a player-controlled fighter has its points and waits for the player
  ComputerActed,  // a computer fighter has acted; its turn still has to be ended
};

bool fightShouldStop(const Game& g) {
  return g.ComputerTurns > g.FighterCount && g.FightResult != FightResult::None;
}

void pauseAtTurnStart(Game& g, Long n) {
  FightView& view = g.view();
  if (g.Options.NoHighlight) {
    view.DoEvents();
    view.Wait(TurnStartPause);
    return;
  }
  TurnScreen& screen = g.turnScreen();
  screen.SetCritterHighlight(n, true);
  view.DoEvents();
  view.Wait(TurnStartPause);
  view.DoEvents();
  screen.SetCritterHighlight(n, false);
}

// Only where the story lets rage rise, and only for a fighter not yet enraged, is a number drawn.
void maybeFlyIntoRage(Game& g, Long n) {
  Fighter& f = g.F(n);
  if (!StoryOf(g.Episode).rageRises || f.Enraged != 0) return;
  const float r = g.random().RndSingle();
  const bool rage = g.FightResult == FightResult::None &&
                    (isTrue(f.RuleBreaker) || (r < RageChance && f.Fitness < 1));
  if (!rage) return;
  const std::string swear = SwearString(g);
  g.turnScreen().ShowCloudOverFighter(swear, n);
  g.view().DoEvents();
  f.Enraged = 1;
  if (g.LiveOutput && g.Options.SoundOn)
    g.view().PlaySound(g.Files.programPath("Sounds/misc/Censor.wav").string());
  AddProtocolLine(g, DisplayName(g, n) + " разъярён \"" + swear + "\"");
}

void actForComputer(Game& g, Long n) {
  FightView& view = g.view();
  TurnScreen& screen = g.turnScreen();
  Fighter& f = g.F(n);
  ++g.ComputerTurns;
  screen.SetTurnButtonsEnabled(false);
  if (!PlayerFighterLeft(g)) screen.SetStopEnabled(true);

  Plan plan;
  {
    SilentSimulation searching(g);
    SearchPlan(g, Plan{}, plan);
  }

  maybeFlyIntoRage(g, n);

  f.AimInjure = toBoolean(f.Enraged != 0 ? true : g.Rules[Rule::CriticalOrgans]);
  screen.UpdatePicture1();

  if (ChildHoldsBack(g, n)) {
    ++g.SkippedTurns;
  } else {
    PerformPlan(g, plan, true);
  }
  // A result the computer's blow decided is told at once, while the turns the rules still run
  // after it go on behind the panel.
  ShowDecidedResult(g);
  if (screen.CloudVisible()) {
    view.Wait(CloudPause);
    view.HideCloud();
  }
  screen.SetTurnButtonsEnabled(true);
  g.Busy = false;
}

// Everything of a turn start up to the point where the turn waits for the player or, for a
// computer fighter, has been played and only needs ending.
TurnStart startTurn(Game& g) {
  if (g.Busy) return TurnStart::Refused;
  g.Busy = true;
  if (g.FighterCount == 0) return TurnStart::Refused;
  if (fightShouldStop(g)) return TurnStart::Refused;
  g.Randomize();

  const Long n = ChooseNextFighter(g);
  g.CurrentFighter = n;
  RebuildOccupancy(g);
  Fighter& f = g.F(n);
  GrantActionPoints(f);
  RecoverAtTurnStart(f);
  RecomputeCurrent(g, n);
  CountTurn(g, n);

  TurnScreen& screen = g.turnScreen();
  screen.ShowTurnFighter(n);
  g.view().ZOrders();
  screen.SetShapeOD();
  screen.UpdatePicture1();
  pauseAtTurnStart(g, n);

  if (isTrue(f.Human)) {
    g.ComputerTurns = 0;
    g.Busy = false;
    OfferTurnStartTips(g);
    return TurnStart::PlayerWaits;
  }
  actForComputer(g, n);
  return TurnStart::ComputerActed;
}

// The end of the current fighter's turn before the next one is started.
void closeTurn(Game& g) {
  const Long n = g.CurrentFighter;
  Fighter& f = g.F(n);
  f.SavedPoints = f.ActionPoints;
  RestAtEndOfTurn(f);
  if (f.SandInEyes() && g.random().RndSingle() >= 0.5) {
    f.SandInEyes() = False;
    AddProtocolLine(g,
                    DisplayName(g, n) + " протёр" + (f.Sex == 1 ? "ла" : "") + " глаза от песка");
  }
  if (isTrue(f.Human)) g.turnScreen().SnapshotFight();
}

// A stop asked for by a turn that could not start. The toggle that runs it stops the fight;
// when the fight has already been stopped meanwhile it must not start it again.
void stopAfterRefusedTurn(Game& g) {
  g.Busy = false;
  if (g.FightActive) StartStopToggle(g);
}

}  // namespace

void SetFight(Game& g, bool start) {
  if (start) {
    // A command still waiting for a click on a cell ("Создать", "Переместить") gives up: the
    // click it waits for would otherwise come long after, in the next arranging of the field.
    if (g.Screen.MoveMode) {
      g.Screen.MoveMode = false;
      g.Screen.MoveTargetValid = false;
    }
    if (g.Files.keepsFightFiles) g.Files.makeWriteFolder("FightLogs");
    if (!g.FightActive) {
      ForgetFightEnding(g);
      OpenFightLog(g);
      AddProtocolLine(g, "Бой начат");
      const Long count = std::min(g.FighterCount, MaxFighters);
      for (Long n = 1; n <= count; ++n) g.F(n).AimInjure = toBoolean(g.Rules[Rule::CriticalOrgans]);
    }
  } else if (g.FightActive) {
    CloseFightLog(g.Log);
    AddProtocolLine(g, "Бой закончен");
    g.turnScreen().SnapshotFight();
  }
  g.turnScreen().SetFightControls(start);
  g.FightActive = start;
  g.StopAsked = false;
}

void StartStopToggle(Game& g, bool byPlayer) {
  if (g.Busy) return;
  const bool starting = !g.FightActive;
  SetFight(g, starting);
  g.CurrentFighter = 0;
  g.F(0).ActionPoints = 0;
  g.turnScreen().SetShapeOD();
  g.turnScreen().UpdatePicture1();
  if (starting && !NextFighter(g)) stopAfterRefusedTurn(g);
  g.Busy = false;
  if (!starting) {
    if (g.HiddenFighter > 0 && g.FightResult == FightResult::None) {
      g.FightResult = FightResult::Neutral;
      g.Ending.kind = EndingKind::HiddenUnfound;
      RecordResult(g, "N");
    }
    AfterFightStopped(g, byPlayer);
  }
}

bool PlayerFighterLeft(const Game& g) {
  const Long count = std::min(g.FighterCount, MaxFighters);
  for (Long n = 1; n <= count; ++n) {
    const Fighter& f = g.F(n);
    if (isTrue(f.OnField) && isTrue(f.Human) && f.Status == Status::Fighting) return true;
  }
  return false;
}

bool NextFighter(Game& g) {
  TurnStart turn = startTurn(g);
  if (turn == TurnStart::Refused) return false;
  // Computer turns follow one another in this loop rather than through nested calls, so a
  // long series of them leaves the stack as it found it. The player leaving a decided fight
  // from its panel stops it at the first turn's end, and so does "Конец боя" pressed meanwhile.
  while (g.FightActive && !g.Busy) {
    if (LeavingAsked(g)) {
      StartStopToggle(g);
      break;
    }
    if (turn != TurnStart::ComputerActed) break;
    if (g.StopAsked) {
      StartStopToggle(g, true);
      break;
    }
    if (!g.turnScreen().KeepFighting()) {
      StartStopToggle(g);
      break;
    }
    closeTurn(g);
    turn = startTurn(g);
    if (turn == TurnStart::Refused) {
      stopAfterRefusedTurn(g);
      break;
    }
  }
  return !fightShouldStop(g);
}

void EndOfTurn(Game& g) {
  if (g.Busy || !g.FightActive) return;
  closeTurn(g);
  if (!NextFighter(g)) stopAfterRefusedTurn(g);
}

}  // namespace tv
