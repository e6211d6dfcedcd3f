/*
 * Works out what a strike-mode click on a fighter would lead to and words it for the note beside
 * the pointer. DescribeStrikeNote asks PreviewUnderStrikeMark whether there is a target to talk
 * about; that one filters the state and hands valid rows to PreviewStrike, whose verdict
 * StrikeNote then turns into text. The game is only read here, through const references, so a
 * preview can be recomputed whenever the screen needs it.
 */
#include "control/StrikePreview.h"

#include "control/PlayerHints.h"
#include "core/Fighter.h"
#include "core/Numbers.h"

namespace tv {

namespace {

// The note's corner from the strike mark's: right of and below the pointer.
constexpr Long NoteFromMarkX = 34;
constexpr Long NoteFromMarkY = 25;

std::string points(Long n) {
  return std::to_string(n) + " ОД";
}

// A surface action at a fighter it cannot reach: what that action can reach.
std::string outOfThrow(const Game& g) {
  // Only these three surfaces have their own wording about distance; any other falls back to the
  // general panel hint.
  switch (g.Surface) {
    case Surface::Desert:
      return "слишком далеко: песком можно кинуть только в соседа";
    case Surface::Glade:
      return "слишком далеко: подсечь можно только соседа";
    case Surface::Slabs:
      return "слишком далеко: камень долетает примерно на четыре клетки";
    default:
      return PanelActionHint(g);
  }
}

std::string refusalReason(const Game& g, const BlowCheck& c) {
  switch (c.refusal) {
    case BlowRefusal::SandInEyes:
      return "в глазах песок: пока он там, бить нельзя";
    case BlowRefusal::TargetDown:
      return "противник повержен: лежачего не бьют";
    case BlowRefusal::OutOfThrow:
      return outOfThrow(g);
    case BlowRefusal::OutOfReach:
      return "слишком далеко: бить можно только соседа";
    case BlowRefusal::NoStone:
      return "камня под рукой нет: щёлкните по панели, чтобы поискать камень (" +
             points(PanelActionPrice) + ")";
    case BlowRefusal::PanelAction:
      return PanelActionHint(g);
    case BlowRefusal::KnifeOnChild:
      return "ребёнка ножом не бьют: выберите другой удар";
    case BlowRefusal::PalmTooWeak:
      return "удар ладонью этому бойцу не по силам: выберите другой удар";
    case BlowRefusal::PointsShort:
      // The turn is named separately because the points may cover the blow alone: with turning 1,
      // cost 3 and points 3, the blow fits but the two together need 4.
      if (c.turning > 0)
        return "нужно повернуться (" + points(c.turning) + ") и ударить (" + points(c.cost) +
               "), осталось " + points(c.points);
      return "нужно " + points(c.cost) + " на удар, осталось " + points(c.points);
    case BlowRefusal::None:
      break;
  }
  // Reached for None, which PreviewStrike never pairs with Refused, so a preview made there does
  // not end in an empty reason.
  return {};
}

}  // namespace

StrikePreview PreviewStrike(const Game& g, Long target) {
  const Long self = g.CurrentFighter;
  StrikePreview preview;
  // Must come before the team test: a fighter is on its own team and would otherwise be reported
  // as an ally.
  if (target == self) {
    preview.verdict = StrikeVerdict::Self;
  } else if (isTrue(g.F(target).TeamA) == isTrue(g.F(self).TeamA)) {
    preview.verdict = StrikeVerdict::Ally;
  } else {
    preview.check = CheckBlow(g, self, target, true);
    preview.verdict = preview.check.refusal == BlowRefusal::None ? StrikeVerdict::Allowed
                                                                 : StrikeVerdict::Refused;
  }
  return preview;
}

std::string StrikeNote(const Game& g, const StrikePreview& preview) {
  const BlowCheck& c = preview.check;
  switch (preview.verdict) {
    case StrikeVerdict::Self:
      return "это сам боец: щелчок — осмотр себя";
    case StrikeVerdict::Ally:
      return "это свой: своих не бьют";
    case StrikeVerdict::Refused:
      return refusalReason(g, c);
    case StrikeVerdict::Allowed:
      // With turning 1, cost 3 and points 5 the brackets read "1 + 3, есть 5"; without a turn
      // there is no sum to split.
      if (c.turning > 0)
        return "поворот и удар за " + points(c.price()) + " (" + std::to_string(c.turning) + " + " +
               std::to_string(c.cost) + ", есть " + std::to_string(c.points) + ")";
      return "удар за " + points(c.cost) + " (есть " + std::to_string(c.points) + ")";
  }
  return {};
}

std::optional<StrikePreview> PreviewUnderStrikeMark(const Game& g) {
  const PointerMarks& marks = g.Screen.Marks;
  const Long self = g.CurrentFighter;
  const Long target = marks.strikeTarget;
  if (!g.FightActive || g.Screen.ActionMode != ActionMode::Strike || !marks.curTarget.visible)
    return {};
  // The range tests stand before g.F(self), so the row is read only once its number is known to be
  // valid.
  if (self < 1 || self > g.FighterCount || self > MaxFighters || !isTrue(g.F(self).Human))
    return {};
  // PreviewStrike does not check the target's number itself, so it has to be in range before this
  // point.
  if (target < 1 || target > g.FighterCount || target > MaxFighters) return {};
  if (!isTrue(g.F(target).OnField)) return {};
  return PreviewStrike(g, target);
}

StrikeNoteView DescribeStrikeNote(const Game& g) {
  const std::optional<StrikePreview> preview = PreviewUnderStrikeMark(g);
  if (!preview) return {};
  StrikeNoteView note;
  note.visible = true;
  // The offset is taken from the mark's corner: a mark at 100, 200 puts the note at 134, 225.
  note.left = addClamped(g.Screen.Marks.curTarget.left, NoteFromMarkX);
  note.top = addClamped(g.Screen.Marks.curTarget.top, NoteFromMarkY);
  note.text = StrikeNote(g, *preview);
  // An ally counts as a warning too, although its check was never run; looking at oneself does
  // not.
  note.refused =
      preview->verdict == StrikeVerdict::Refused || preview->verdict == StrikeVerdict::Ally;
  return note;
}

}  // namespace tv
