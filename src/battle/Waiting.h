#pragma once
// Where the rules wait, and what may run meanwhile.
//
// The rules run on the one thread of the windows and wait inside themselves: an animation paces
// itself with FightView::Wait and DoEvents, a sound plays to its end, a message box or a window
// is modal, and a command such as "Создать" waits for a click on a cell (WaitForCell below).
// Every one of these waits lets the window's events run, so an event handler may enter the rules
// again while an earlier call into them is still on the stack. What keeps that sound:
//
// - Who enters. Every event handler of the battle screen enters the rules through
//   ui::EventPacing::guard (BattleScreen::enterGame), and so do the program's loads from the
//   event loop (app/GameProgram.cpp). Going back to the chooser after a fight is asked for
//   (TurnScreen::RequestChooser) and runs from the event loop, never from inside a wait, so
//   nothing nests deeper as fights go by.
// - What may run inside a wait. g.Busy holds while a turn, a load or a command runs: the presses
//   on the field and the panel (control/PlayerInput.h), "Начало боя" and "Создать"
//   (BattleScreenEvents.h) return at once while it holds. "Конец боя" during a series of
//   computer turns only asks the series to stop (g.StopAsked); the stop runs once the turn is
//   over. "Выход" asks and, once agreed, closes the window, which ends the waiting call (see
//   Closing). g.Screen.ChooserOpen keeps the battle screen's commands away while the chooser is up.
//   g.Screen.MoveMode hands the one press a waiting command asks for to it (FormMouseDown), and
//   starting a fight ends such a wait without a cell (SetFight).
// - Waiting loops. A loop that waits for a flag an event handler changes lives here, in the layer
//   that runs the turns; the commands of the layers above call it (situations/EditingCommands).
// - Closing. Once the window has been closed (ui::EventPacing::requestClose) every wait, sound,
//   message box and window of the rules throws ui::ProgramClosing instead of returning, so
//   nothing after it runs and no file is written half. The rules never catch it: it unwinds to
//   the guard that entered them, which swallows it, and the program ends from the event loop
//   (ui::Audio::playToEnd only silences its sound on the way). A missing picture ends the
//   program the same way (TurnScreen::FatalError).
// - Without a window (the headless runner, the tests' quiet views) every wait returns at once
//   and nothing throws; a wait for a click therefore must not run there, and the tests' recording
//   view fails a test whose wait nothing ends.
#include "core/Game.h"

namespace tv {

// Sets g.Screen.MoveMode and lets window events run until a press on the field has taken the cell
// (g.Screen.MoveTargetX, g.Screen.MoveTargetY, g.Screen.MoveTargetValid) or a starting fight has
// called it off.
void WaitForCell(Game& g);

}  // namespace tv
