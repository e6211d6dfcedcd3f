#pragma once
// The settings window's side of the rules: what it shows and what a change in it does. The run's
// own sound and full screen may differ from the player's preferences (a -s or -f of the command
// line wins for its run); the window shows the run as it is, and what the player changes there
// holds for the run at once and is kept in the preferences, while what was left alone stays in
// the preferences as it was.
#include "core/Game.h"

namespace tv {

// The values the settings window shows.
Preferences ShownSettings(const Game& g);

// The player changed the window from `before` to `after` (both as ShownSettings gives them):
// every value that differs goes into the run and into g.preferences.
void ChangeSettings(Game& g, const Preferences& before, const Preferences& after);

// One of the switches (F11 for FullScreen, G for ShowGrid) turned over, as the window would.
void ToggleSetting(Game& g, bool Preferences::*setting);

}  // namespace tv
