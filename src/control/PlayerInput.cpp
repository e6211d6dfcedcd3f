#include "control/PlayerInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "control/ExaminationReports.h"
#include "control/PlayerHints.h"
#include "control/StrikePreview.h"
#include "control/TurnScreen.h"
#include "core/DataFiles.h"
#include "core/EpisodeStory.h"
#include "core/Geometry.h"
#include "core/Numbers.h"
#include "core/PlayerSettings.h"
#include "core/PointerMarks.h"
#include "core/ScreenLayout.h"
#include "core/Sprites.h"
#include "fight/BlowCatalogue.h"
#include "fight/FightOutput.h"
#include "fight/FightResult.h"
#include "fight/Movement.h"
#include "fight/PerformBlow.h"
#include "fight/Tips.h"
#include "protocol/Protocol.h"

namespace tv {

const char* const ScreenshotHintText =
    "Снимок всего экрана делает клавиша PrintScreen (PrtSc), снимок окна игры — Alt+PrintScreen."
    "\r\nКуда он попадёт, в файл или в буфер обмена, решает рабочий стол.";

namespace {

constexpr Long UnaffordablePicture = 11;
constexpr Long MovePictures = 11;
// The move mark's picture shows the price above the cell: the cell's centre lies this far right
// of and below its corner.
constexpr Long MoveMarkCentreX = 24;
constexpr Long MoveMarkCentreY = 39;
// A turn costs a point only below this movement class.
constexpr Long FreeTurnClass = 3;

// The next of the five blow types or speeds, from any value a file may have left.
Long wrapBlowIndex(std::int64_t v) {
  return static_cast<Long>(((v % 5) + 5) % 5);
}

// The whole pixel a pointer position lies in, held far off the screen but where the marks'
// offsets cannot overflow.
Long pixelOf(double v) {
  constexpr double limit = PixelLimit;
  return clampToLong(std::clamp(std::floor(v), -limit, limit));
}

HitTest fighterAt(const Game& g, double x, double y) {
  return ObjectNumber(g, pixelOf(x), pixelOf(y));
}

void place(Mark& mark, Long left, Long top) {
  mark.left = left;
  mark.top = top;
}

void hideFollowers(PointerMarks& marks) {
  marks.curTarget.visible = false;
  marks.curPointer.visible = false;
  marks.curMove.visible = false;
  marks.strikeTarget = 0;
}

// The cell a click there would act on is outlined in every mode: the cell under the pointer
// where a click takes a cell (a move, a command waiting for one), else the cell of the fighter
// under the pointer, whose picture stands over other cells.
void outlineCell(Game& g, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  Cell cell = PixelToCell(x, y);
  const bool takesCell =
      g.FightActive ? g.Screen.ActionMode == ActionMode::Move : g.Screen.MoveMode;
  if (const Long row = takesCell ? 0 : fighterAt(g, x, y).row; row != 0)
    cell = {g.F(row).X, g.F(row).Y};
  marks.cellOutlined = OccupancyGrid::contains(cell.X, cell.Y);
  marks.cellX = cell.X;
  marks.cellY = cell.Y;
}

// The move mark: the price of a move to the cell under the pointer.
void showMovePrice(Game& g, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  const Cell cell = PixelToCell(x, y);
  Long arrival = 0;
  const Long price = MoveCost(g, g.CurrentFighter, cell.X, cell.Y, arrival);
  marks.movePicture = price > g.F(g.CurrentFighter).ActionPoints ? UnaffordablePicture
                      : price < MovePictures                     ? price
                                                                 : 0;
  const WidePixel centre = CellCentreWide(cell.X, cell.Y);
  place(marks.curMove, static_cast<Long>(centre.x - MoveMarkCentreX),
        static_cast<Long>(centre.y - MoveMarkCentreY));
  marks.curTarget.visible = false;
  marks.curPointer.visible = false;
  marks.curMove.visible = OccupancyGrid::contains(cell.X, cell.Y);
  SetCursorOption(marks, CursorOption::None);
}

void showExamineMarks(Game& g, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  const Long px = pixelOf(x), py = pixelOf(y);
  marks.curMove.visible = false;
  marks.curTarget.visible = false;
  place(marks.curPointer, px - 3, py - 5);
  marks.curPointer.visible = true;

  const HitTest hit = ObjectNumber(g, px, py);
  if (hit.row == 0) {
    SetCursorOption(marks, CursorOption::None);
    return;
  }
  const Fighter& current = g.F(g.CurrentFighter);
  if (hit.row == g.CurrentFighter && current.SelfExam >= 0) {
    // Having looked at itself, a click on itself turns the fighter: offer the turn.
    const Long left = px + layout::MarkOffsetX;
    place(marks.imgLeft, left, py);
    place(marks.imgRight, left, py);
    // The price stands beside the arrow, not on it: left and right must still be told apart.
    place(marks.lbl1AP, left + layout::TurnArrowWidth,
          py + layout::TurnArrowHeight - layout::CostLabel.height);
    SetCursorOption(marks, hit.rightSide ? CursorOption::TurnLeft : CursorOption::TurnRight);
    marks.lbl1AP.visible = current.BaseMotionAccel < FreeTurnClass;
  } else {
    place(marks.imgLook, px + layout::MarkOffsetX, py);
    SetCursorOption(marks, CursorOption::Look);
  }
}

void showStrikeMark(Game& g, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  marks.curMove.visible = false;
  marks.curPointer.visible = false;
  place(marks.curTarget, pixelOf(x) - 16, pixelOf(y) - 15);
  marks.curTarget.visible = true;
  // The note beside the mark tells, before the click, what a blow at this fighter would do.
  marks.strikeTarget = fighterAt(g, x, y).row;
  SetCursorOption(marks, CursorOption::None);
}

// Outside a fight the pointer names the fighter it comes to rest on, once per fighter: the line
// is told only when the pointer turns into the up arrow, and not again for the same fighter.
void followOutsideFight(Game& g, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  const Long row = fighterAt(g, x, y).row;
  g.Screen.SelectedFighter = row;
  const PointerShape before = marks.pointer;
  marks.pointer = g.Screen.MoveMode ? PointerShape::SizeAll
                  : row != 0        ? PointerShape::UpArrow
                                    : PointerShape::Default;
  if (marks.pointer == PointerShape::UpArrow && before != PointerShape::UpArrow) {
    if (row != g.Screen.AnnouncedFighter) AddProtocolLine(g, "Это " + g.F(row).nameUtf8());
    g.Screen.AnnouncedFighter = row;
  }
  SetCursorOption(marks, CursorOption::None);
  hideFollowers(marks);
}

void examineClick(Game& g, const HitTest& hit) {
  const Long self = g.CurrentFighter;
  Fighter& me = g.F(self);
  if (hit.row != self) {
    ReportOn(g, self, hit.row);
    me.SelfExam = -1;
  } else if (me.SelfExam < 0) {
    SelfReport(g, self);
    me.SelfExam = 0;
  } else {
    TurnFighter(g, self, hit.rightSide ? 1 : -1, true);
  }
}

// The click does what the preview told: the note by the pointer and the click never disagree.
void strikeClick(Game& g, Long target) {
  const Long self = g.CurrentFighter;
  const StrikePreview preview = PreviewStrike(g, target);
  switch (preview.verdict) {
    case StrikeVerdict::Self:
      ShortSelfReport(g, self);
      return;
    case StrikeVerdict::Ally:
      AddProtocolLine(g, DisplayName(g, self) + " не хочет бить своих");
      break;
    case StrikeVerdict::Refused:
    case StrikeVerdict::Allowed:
      g.Busy = true;
      PerformBlow(g, self, target, true);
      g.Busy = false;
      break;
  }
  if (preview.verdict != StrikeVerdict::Allowed) AddProtocolHint(g, StrikeNote(g, preview));
}

// A click that moves nobody says why, under the lines of the protocol.
void moveClick(Game& g, const Cell& cell) {
  const std::string hint = MoveHint(g, cell.X, cell.Y);
  if (!hint.empty()) AddProtocolHint(g, hint);
}

InputOutcome pressInFight(Game& g, MouseButton button, double x, double y, const HitTest& hit) {
  const Long self = g.CurrentFighter;
  if (button == MouseButton::Middle) return InputOutcome::EndTurn;
  if (button == MouseButton::Left) {
    switch (g.Screen.ActionMode) {
      case ActionMode::Move: {
        const Cell cell = PixelToCell(x, y);
        if (OccupancyGrid::contains(cell.X, cell.Y)) {
          moveClick(g, cell);
          g.Busy = true;
          const bool escaped = MoveFighter(g, self, cell.X, cell.Y, true);
          g.view().ZOrders();
          g.Busy = false;
          // Out through the gate: the fight stops at once, before anything else of the press.
          if (escaped) return InputOutcome::PressStartStop;
        }
        break;
      }
      case ActionMode::Examine:
        if (hit.row != 0) examineClick(g, hit);
        break;
      case ActionMode::Strike:
        if (hit.row != 0) strikeClick(g, hit.row);
        break;
      default:
        break;
    }
  } else if (button == MouseButton::Right) {
    g.Screen.ActionMode = static_cast<Byte>((g.Screen.ActionMode + 1) % ActionMode::Count);
    g.F(self).SelfExam = -1;
  }
  RebuildOccupancy(g);
  g.turnScreen().SetShapeOD();
  g.turnScreen().UpdatePicture1();
  return g.F(g.CurrentFighter).ActionPoints < 1 ? InputOutcome::EndTurn : InputOutcome::None;
}

void pressOutsideFight(Game& g, MouseButton button, const HitTest& hit) {
  if (hit.row != 0) {
    Fighter& f = g.F(hit.row);
    if (button == MouseButton::Left) {
      // +5 is a sixth back: the left half turns the fighter one way, the right half the other.
      f.Direction = wrapDirection(wide(f.Direction) + (hit.rightSide ? 1 : 5));
      g.view().UpdateCritter(hit.row);
    } else if (button == MouseButton::Right) {
      const bool teamA = isTrue(f.TeamA), human = isTrue(f.Human);
      g.turnScreen().PopupFighterMenu({teamA, !teamA, human, !human});
    }
  } else if (button == MouseButton::Right) {
    g.turnScreen().PopupMainMenu({g.Rules[Rule::Push], g.Rules[Rule::Palm],
                                  g.Rules[Rule::CriticalOrgans], g.Rules[Rule::Kick]});
  }
}

// --- the panel's two actions of the fourth blow type ---

// Both need six points and the player's yes; without them the pointer is back in move mode and
// nothing else happens.
bool panelActionAgreed(Game& g, const char* tooLate, const char* question) {
  const Long n = g.CurrentFighter;
  g.Screen.ActionMode = ActionMode::Move;
  if (g.F(n).ActionPoints < PanelActionPrice) {
    AddProtocolLine(g, DisplayName(g, n) + tooLate);
    AddProtocolHint(g, PanelPointsHint(g));
    return false;
  }
  return g.dialogs().AskYesNo(question, "", MessageIcon::Exclamation);
}

// Putting out the light in the gym and slipping away: the fight ends for everybody.
InputOutcome putOutTheLight(Game& g) {
  const Long n = g.CurrentFighter;
  if (!panelActionAgreed(g, " не успевает дать сигнал", "Потушить свет и скрыться?"))
    return InputOutcome::None;

  g.turnScreen().SetBackground(FindDataFile(g.Files.programPath("Master.dat/Dark.bmp")).string());
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  for (Long i = 1; i <= count; ++i) {
    g.F(i).OnField = False;
    g.turnScreen().SetCritterVisible(i, false);
  }
  playSound(g, true, "Sounds/misc/Toggle.wav");
  if (g.FightResult == FightResult::None) {
    std::string code = "N";
    g.FightResult = FightResult::Neutral;
    g.Ending.kind = EndingKind::LightOut;
    // Hiding from the one the story names, once he broke the rules, is a victory.
    const StoryRow breaker = StoryOf(g.Episode).lightBeatsRuleBreaker;
    if (breaker && isTrue(g.F(breaker.row).RuleBreaker)) {
      AddProtocolLine(g, DisplayName(g, n) + " скрылся от подлого Ромео");
      g.FightResult = FightResult::Victory;
      code = "V";
    }
    RecordResult(g, code);
  }
  g.Busy = false;
  return InputOutcome::PressStartStop;
}

InputOutcome searchForStone(Game& g) {
  const Long n = g.CurrentFighter;
  Fighter& f = g.F(n);
  if (!panelActionAgreed(g, " не успевает поискать камень", "Поискать камень где-нибудь рядом?"))
    return InputOutcome::None;

  f.ActionPoints = addClamped(f.ActionPoints, -PanelActionPrice);
  // The roll is drawn for children too, who always find one.
  const bool lucky = static_cast<Long>(IntFloor(2 * g.Rnd())) == 1;
  if (lucky || f.Age == 0) {
    AddProtocolLine(g, DisplayName(g, n) + Gendered(f, " подобрал камень", " подобрала камень"));
    playSound(g, true, "Sounds/stone/05.wav");
    f.StoneUsed() = False;
  } else {
    AddProtocolLine(g, DisplayName(g, n) + Gendered(f, " не нашёл подходящего камня",
                                                    " не нашла подходящего камня"));
  }
  g.turnScreen().SetShapeOD();
  if (f.ActionPoints == 0) {
    g.turnScreen().UpdatePicture1();
    return InputOutcome::EndTurn;
  }
  return InputOutcome::None;
}

// A panel action just selected says where it is done, once.
void tellPanelAction(Game& g, bool selectedBefore) {
  if (!selectedBefore && PanelActionSelected(g)) AddProtocolHint(g, PanelActionHint(g));
}

void chooseBlowType(Game& g, Long type) {
  Fighter& f = g.F(g.CurrentFighter);
  const bool panelActionBefore = PanelActionSelected(g);
  if (type != f.BlowType) {
    f.BlowType = type;
  } else if (type == Punch && g.Screen.ActionMode == ActionMode::Strike) {
    // The punch selected again in strike mode: the next speed.
    f.BlowSpeed = wrapBlowIndex(wide(f.BlowSpeed) + 1);
  }
  // The two panel actions are not blows: they are performed by clicking the panel.
  g.Screen.ActionMode = PanelActionSelected(g) ? ActionMode::Move : ActionMode::Strike;
  tellPanelAction(g, panelActionBefore);
}

}  // namespace

void FormMouseMove(Game& g, MouseButton /*button*/, double x, double y) {
  PointerMarks& marks = g.Screen.Marks;
  if (y >= layout::PanelLine) {
    hideFollowers(marks);
    marks.cellOutlined = false;
    SetCursorOption(marks, CursorOption::None);
    marks.pointer = PointerShape::Default;
    g.turnScreen().ShowPointerMarks(marks);
    return;
  }
  outlineCell(g, x, y);
  marks.strikeTarget = 0;
  if (g.FightActive) {
    marks.pointer = PointerShape::Custom;
    switch (g.Screen.ActionMode) {
      case ActionMode::Move:
        showMovePrice(g, x, y);
        OfferTip(g, TipKind::FirstMove);
        break;
      case ActionMode::Examine:
        showExamineMarks(g, x, y);
        break;
      case ActionMode::Strike:
        showStrikeMark(g, x, y);
        OfferTip(g, TipKind::FirstStrike);
        break;
      default:
        break;
    }
  } else {
    followOutsideFight(g, x, y);
  }
  g.Screen.LastPointerX = static_cast<float>(x);
  g.Screen.LastPointerY = static_cast<float>(y);
  g.turnScreen().ShowPointerMarks(marks);
}

InputOutcome FormMouseDown(Game& g, MouseButton button, double x, double y) {
  if (g.Busy) return InputOutcome::None;
  const HitTest hit = fighterAt(g, x, y);
  g.Screen.SelectedFighter = hit.row;
  if (g.FightActive) return pressInFight(g, button, x, y, hit);
  if (g.Screen.MoveMode) {
    // A command waits for this cell.
    const Cell cell = PixelToCell(x, y);
    g.Screen.MoveTargetX = cell.X;
    g.Screen.MoveTargetY = cell.Y;
    g.Screen.MoveMode = false;
    g.Screen.MoveTargetValid = OccupancyGrid::contains(cell.X, cell.Y);
    return InputOutcome::None;
  }
  pressOutsideFight(g, button, hit);
  return InputOutcome::None;
}

InputOutcome PanelMouseDown(Game& g, MouseButton button) {
  if (g.Busy) return InputOutcome::None;
  hideFollowers(g.Screen.Marks);
  g.turnScreen().ShowPointerMarks(g.Screen.Marks);
  if (!g.FightActive) return InputOutcome::None;

  Fighter& f = g.F(g.CurrentFighter);
  InputOutcome outcome = InputOutcome::None;
  if (button == MouseButton::Right) {
    const bool panelActionBefore = PanelActionSelected(g);
    f.BlowType = wrapBlowIndex(wide(f.BlowType) + 1);
    g.Screen.ActionMode = ActionMode::Move;
    tellPanelAction(g, panelActionBefore);
  } else if (button == MouseButton::Left && PanelActionSelected(g) && g.Surface == Surface::Gym) {
    outcome = putOutTheLight(g);
  } else if (button == MouseButton::Left && PanelActionSelected(g)) {
    outcome = searchForStone(g);
    if (outcome == InputOutcome::EndTurn) return outcome;
  } else if (button == MouseButton::Left) {
    if (f.BlowType == Punch && g.Screen.ActionMode == ActionMode::Strike)
      f.BlowSpeed = wrapBlowIndex(wide(f.BlowSpeed) + 1);
    g.Screen.ActionMode = ActionMode::Strike;
  }
  g.turnScreen().UpdatePicture1();
  return outcome;
}

bool PressReachesPanel(PanelControl control) {
  switch (control) {
    case PanelControl::Panel:
    case PanelControl::Lamp:
    case PanelControl::BlowLabel:
    case PanelControl::SpeedBox:
    case PanelControl::SpeedLabel:
    case PanelControl::Cost:
      return true;
    case PanelControl::Name:
    case PanelControl::Knife:
    case PanelControl::Stone:
    case PanelControl::Aim:
      return false;
  }
  return false;
}

void DangerClick(Game& g, int i) {
  if (i != 0 && i != 1) return;
  // The icon clicked shows the present aim; the other one takes its place.
  Fighter& f = g.F(g.CurrentFighter);
  f.AimInjure = toBoolean(!isTrue(f.AimInjure));
  g.turnScreen().UpdatePicture1();
}

InputOutcome KeyPress(Game& g, char32_t c) {
  switch (c) {
    case U'C':
    case U'c':
    case U'С':
    case U'с':
      if (g.FightActive) g.Screen.SelectedFighter = g.CurrentFighter;
      if (g.Screen.SelectedFighter >= 1) g.turnScreen().ShowPersonageEditor(true);
      return InputOutcome::None;
    case U'Z':
    case U'z':
    case U'Я':
    case U'я':
      return g.FightActive ? InputOutcome::EndTurn : InputOutcome::None;
    case U'Q':
    case U'q':
    case U'Й':
    case U'й':
      g.Screen.ActionMode = ActionMode::Examine;
      RefreshCursor(g);
      return InputOutcome::None;
    case U'W':
    case U'w':
    case U'Ц':
    case U'ц':
      g.Screen.ActionMode = ActionMode::Move;
      RefreshCursor(g);
      return InputOutcome::None;
    case U'G':
    case U'g':
    case U'П':
    case U'п':
      // The whole grid, faintly, or not; the settings keep the choice.
      ToggleSetting(g, &Preferences::ShowGrid);
      RefreshCursor(g);
      return InputOutcome::None;
    case U'1':
    case U'2':
    case U'3':
    case U'4':
    case U'5':
      if (g.Busy) return InputOutcome::None;
      hideFollowers(g.Screen.Marks);
      if (g.FightActive) {
        chooseBlowType(g, static_cast<Long>(c - U'1'));
        g.turnScreen().UpdatePicture1();
      }
      RefreshCursor(g);
      return InputOutcome::None;
    default:
      return InputOutcome::None;
  }
}

void KeyUp(Game& g, ReleasedKey key, KeyModifiers modifiers) {
  switch (key) {
    case ReleasedKey::Enter:
      // Alt+Enter and Ctrl+Alt+Enter; with Shift it is another key.
      if (modifiers.alt && !modifiers.shift) g.turnScreen().ShowDisplayModeHint();
      break;
    case ReleasedKey::F1:
      g.turnScreen().ShowHelp();
      break;
    case ReleasedKey::F11:
      // The desktop's usual key for it; Alt+Enter keeps telling how to start full screen.
      if (!modifiers.alt && !modifiers.ctrl) ToggleSetting(g, &Preferences::FullScreen);
      break;
    case ReleasedKey::F12:
      g.dialogs().ShowMessage(ScreenshotHintText, "", MessageIcon::Information);
      break;
    case ReleasedKey::Other:
      break;
  }
}

void RefreshCursor(Game& g) {
  FormMouseMove(g, MouseButton::None, g.Screen.LastPointerX, g.Screen.LastPointerY);
}

}  // namespace tv
