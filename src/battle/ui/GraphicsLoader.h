#pragma once
// Loads every picture of the battle screen once, behind the splash with its progress bar, builds
// the hit-testing masks from the sprites and then brings the screen to its idle state.
namespace tv::ui {

class BattleScreen;

// A missing sprite, move mark or small icon is left empty; a missing picture the game cannot be
// played without ends the program with a message naming it.
void LoadScreenGraphics(BattleScreen& screen);

}  // namespace tv::ui
