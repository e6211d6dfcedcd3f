#pragma once
// The battle screen's events as the window hands them over: every click, key and pointer move
// lands here in logical pixels, and the game decides what it means. The window only turns its
// own events into these calls and draws what the game tells it.
#include "control/PlayerInput.h"
#include "core/Game.h"

namespace tv {

void OnFormMouseMove(Game& g, MouseButton button, double x, double y);
void OnFormMouseDown(Game& g, MouseButton button, double x, double y);
void OnPanelMouseDown(Game& g, MouseButton button);
void OnDangerClick(Game& g, int i);
void OnKeyPress(Game& g, char32_t character);
void OnKeyUp(Game& g, ReleasedKey key, KeyModifiers modifiers);

// "Выход": stops the fight; true when the window is to be unloaded (not while the chooser is up).
bool Command1Click(Game& g);
// "Начало боя" / "Конец боя".
void Command2Click(Game& g);
// "Создать" outside a fight (waits for a click on a cell, then creates a fighter there when the
// cell is free), "Конец хода" during one.
void Command3Click(Game& g);
// The surface list selected entry `index` (also when the program selects it).
void SurfaceListClick(Game& g, Long index);

// The end of the picture loading: surface, stopped-fight controls, panel, the splash away, the
// output switched on, the screen idle, and the chooser asked for when no fight runs.
void FinishGraphicsLoading(Game& g);

}  // namespace tv
