#pragma once
// What a strike-mode click on a fighter would do, told before the click: the fighter whose turn
// it is looks at itself, refuses to strike an ally, is refused by the attack's own checks, or
// strikes at a price. The click itself follows the same verdict.
#include <optional>
#include <string>

#include "core/Game.h"
#include "fight/BlowCheck.h"

namespace tv {

enum class StrikeVerdict {
  Self,     // a click gives the short self-report
  Ally,     // " не хочет бить своих"
  Refused,  // the attack's checks refuse it (check.refusal)
  Allowed,  // the blow is struck for check.price() points
};

struct StrikePreview {
  StrikeVerdict verdict = StrikeVerdict::Allowed;
  BlowCheck check;  // the attack's checks; run only for Refused and Allowed
  bool operator==(const StrikePreview&) const = default;
};

// A strike-mode click by CurrentFighter on fighter `target` (a row on the field).
StrikePreview PreviewStrike(const Game& g, Long target);

// The words the player needs about it: the price of an allowed blow, or why it is refused, with
// the numbers ("нужно повернуться (1 ОД) и ударить (3 ОД), осталось 3 ОД").
std::string StrikeNote(const Game& g, const StrikePreview& preview);

// The note beside the strike mark while it stands over a fighter in the player's turn.
struct StrikeNoteView {
  bool visible = false;
  Long left = 0;  // its top-left corner, beside the pointer
  Long top = 0;
  std::string text;
  bool refused = false;  // a click would strike nobody: the note is a warning
  bool operator==(const StrikeNoteView&) const = default;
};
StrikeNoteView DescribeStrikeNote(const Game& g);

// The preview of the fighter under the strike mark in the player's turn, if there is one.
std::optional<StrikePreview> PreviewUnderStrikeMark(const Game& g);

}  // namespace tv
