#pragma once
// What the player's mouse and keys mean on the battle screen: the three pointer modes over the
// battlefield, the action panel and the hot keys. Positions are logical pixels of the 640 x 480
// screen. The handlers change the game and tell the screen what to draw; what only the turn flow
// can do (ending the turn, stopping the fight) comes back as the outcome, for the caller to run.
#include "core/Game.h"

namespace tv {

enum class MouseButton { None, Left, Right, Middle, Other };

// Keys the key-release handler tells apart; every other key is Other.
enum class ReleasedKey { Enter, F1, F11, F12, Other };
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class InputOutcome {
  None,
  EndTurn,        // end the turn as "Конец хода" does
  PressStartStop  // press "Конец боя"
};

// Pointer moved over the form (a fighter's image or a mark under the pointer counts as the form).
void FormMouseMove(Game& g, MouseButton button, double x, double y);
// A button went down over the form.
InputOutcome FormMouseDown(Game& g, MouseButton button, double x, double y);
// A button went down on the action panel itself or on one of its controls that hand their
// presses on (PressReachesPanel).
InputOutcome PanelMouseDown(Game& g, MouseButton button);
// What a press on the action panel can land on.
enum class PanelControl {
  Panel,
  Lamp,
  Name,
  BlowLabel,
  SpeedBox,
  SpeedLabel,
  Cost,
  Knife,
  Stone,
  Aim
};
// Whether a press on the control is a press on the panel: the panel (with the lamps drawn on it)
// and the labels of the blow, its speed and its price hand their presses on; the name and the
// markers keep theirs (the aim icon answers its own click).
bool PressReachesPanel(PanelControl control);
// The aim icon imgDanger(i) was clicked.
void DangerClick(Game& g, int i);
// A character was typed (the Latin and the Cyrillic letter of a key mean the same). Besides the
// hot keys of the fight, G shows or hides the whole grid.
InputOutcome KeyPress(Game& g, char32_t character);
// A key was released.
void KeyUp(Game& g, ReleasedKey key, KeyModifiers modifiers);
// What F12 tells: how to take a picture of the screen on this system.
extern const char* const ScreenshotHintText;
// Replays a pointer move without a button at the last position seen over the battlefield, so the
// marks follow a change of mode at once.
void RefreshCursor(Game& g);

}  // namespace tv
