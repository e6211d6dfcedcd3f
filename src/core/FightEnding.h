#pragma once
// The end of a fight as the player is told it: the figures counted while the fight was open, the
// way to the next episode, and the panel over the field with its choices.
#include <string>
#include <vector>

#include "core/Types.h"

namespace tv {

// Counted for real actions only, never in the computer's trial runs, and only until the fight
// has its result; "ours" is team Б, the player's side.
struct FightFigures {
  Long turns = 0;          // turns of the player-controlled fighters
  Long blowsLanded = 0;    // blows of ours that hit a fighter of team А
  Long blowsTaken = 0;     // blows of team А that hit one of ours
  double damageDealt = 0;  // hit points those blows took
  double damageTaken = 0;
  bool operator==(const FightFigures&) const = default;
};

// How the result came about, when it was not decided by who is left standing.
enum class EndingKind {
  Fighters,      // knockdowns, rule breaking, a fall that loses the fight by itself
  LightOut,      // the light put out in the gym
  Escape,        // out through the park gate
  HiddenUnfound  // stopped while the hidden fighter had not given himself away
};

// What the player may do once the result is known.
enum class ResultChoice {
  None,
  Again,     // "Ещё раз": the same episode again
  Episodes,  // "К эпизодам": the chooser
  Stay       // "Остаться": look at the field
};

struct ResultButton {
  std::string caption;
  ResultChoice choice = ResultChoice::None;
  bool operator==(const ResultButton&) const = default;
};

// The panel over the field: the outcome in large letters, a few lines under it, the buttons. A
// compact panel is a strip of the title and the buttons that leaves the field free.
struct ResultPanel {
  std::string title;
  std::vector<std::string> lines;
  std::vector<ResultButton> buttons;
  bool compact = false;
  bool operator==(const ResultPanel&) const = default;
};

struct FightEnding {
  FightFigures figures;
  EndingKind kind = EndingKind::Fighters;
  // The way to the next episode after the result was recorded, as the chooser counts it.
  std::string progress;
  bool owed = false;    // a result is known and its panel has not been shown yet
  bool shown = false;   // the panel is over the field
  bool stayed = false;  // the player chose to look at the field
  // Leaving asked for while the computer was acting: done at the next moment the turn flow
  // allows a stop.
  ResultChoice leaving = ResultChoice::None;
};

}  // namespace tv
