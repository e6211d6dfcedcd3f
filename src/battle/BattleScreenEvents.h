#pragma once
// The battle screen's events as the window hands them over: every click, key and pointer move
// lands here in logical pixels, and the game decides what it means. The window only turns its
// own events into these calls and draws what the game tells it.
#include <string>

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
// During a fight the player is asked first.
bool Command1Click(Game& g);
// "Начало боя" / "Конец боя"; a fight without a result is given up only once the player agrees.
void Command2Click(Game& g);
// The questions of those two during a fight: each says how the fight will count.
std::string StopFightQuestion(const Game& g);
std::string ExitQuestion(const Game& g);
// A button of the panel that tells a decided fight.
void OnResultPanelPress(Game& g, ResultChoice choice);
// "Создать" outside a fight (waits for a click on a cell, then creates a fighter there when the
// cell is free), "Конец хода" during one.
void Command3Click(Game& g);
// The surface list selected entry `index` (also when the program selects it).
void SurfaceListClick(Game& g, Long index);

// The end of the picture loading: surface, stopped-fight controls, panel, the splash away, the
// output switched on, the screen idle, and the chooser asked for when no fight runs.
void FinishGraphicsLoading(Game& g);

}  // namespace tv
