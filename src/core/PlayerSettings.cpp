/*
 * Overlays the run's own sound and full-screen values on the stored preferences for showing, and
 * carries an edit back by comparing two snapshots field by field. A toggle is the same edit with
 * one field flipped, so both end by notifying the view.
 */
#include "core/PlayerSettings.h"

namespace tv {

namespace {

// The test is between the snapshots, not against `kept`: with a stored SoundOn of true and a run
// silenced by -s, an untouched switch compares false with false and the stored true survives.
template <typename T>
void takeChange(T& kept, const T& before, const T& after) {
  if (before != after) kept = after;
}

}  // namespace

Preferences ShownSettings(const Game& g) {
  Preferences shown = g.preferences;
  shown.SoundOn = g.Options.SoundOn;
  shown.FullScreen = g.Options.FullScreen;
  return shown;
}

void ChangeSettings(Game& g, const Preferences& before, const Preferences& after) {
  Preferences& p = g.preferences;
  takeChange(p.SoundOn, before.SoundOn, after.SoundOn);
  takeChange(p.SoundVolume, before.SoundVolume, after.SoundVolume);
  takeChange(p.MusicOn, before.MusicOn, after.MusicOn);
  takeChange(p.MusicVolume, before.MusicVolume, after.MusicVolume);
  takeChange(p.FullScreen, before.FullScreen, after.FullScreen);
  takeChange(p.Zoom, before.Zoom, after.Zoom);
  takeChange(p.ShowReach, before.ShowReach, after.ShowReach);
  takeChange(p.ShowGrid, before.ShowGrid, after.ShowGrid);
  takeChange(p.TipsOn, before.TipsOn, after.TipsOn);
  takeChange(p.TipsShown, before.TipsShown, after.TipsShown);
  takeChange(g.Options.SoundOn, before.SoundOn, after.SoundOn);
  takeChange(g.Options.FullScreen, before.FullScreen, after.FullScreen);
  g.view().PreferencesChanged();
}

void ToggleSetting(Game& g, bool Preferences::*setting) {
  const Preferences before = ShownSettings(g);
  Preferences after = before;
  after.*setting = !(before.*setting);
  ChangeSettings(g, before, after);
}

}  // namespace tv
