// The settings window's rules: it shows the run as it is (a -s or -f of the command line
// included), and a change holds for the run at once and is kept, while what the player left alone
// keeps the preference it had.
#include <gtest/gtest.h>

#include "core/PlayerSettings.h"
#include "support/Recording.h"

namespace tv {
namespace {

class PlayerSettings : public ::testing::Test {
 protected:
  PlayerSettings() { g.setView(&view); }
  Game g;
  test::RecordingView view;
};

TEST_F(PlayerSettings, TheWindowShowsTheRunWhereTheCommandLineSetIt) {
  g.preferences.SoundOn = true;
  g.preferences.FullScreen = false;
  g.preferences.SoundVolume = 40;
  g.Options.SoundOn = false;    // -s
  g.Options.FullScreen = true;  // -f
  const Preferences shown = ShownSettings(g);
  EXPECT_FALSE(shown.SoundOn);
  EXPECT_TRUE(shown.FullScreen);
  EXPECT_EQ(shown.SoundVolume, 40);
}

TEST_F(PlayerSettings, OnlyWhatChangedGoesIntoTheRunAndThePreferences) {
  g.preferences.SoundOn = true;
  g.Options.SoundOn = false;  // silenced by -s for this run
  const Preferences before = ShownSettings(g);
  Preferences after = before;
  after.SoundVolume = 30;
  after.MusicOn = false;
  after.Zoom = 3;
  after.ShowGrid = true;
  after.TipsOn = false;
  ChangeSettings(g, before, after);
  EXPECT_EQ(g.preferences.SoundVolume, 30);
  EXPECT_FALSE(g.preferences.MusicOn);
  EXPECT_EQ(g.preferences.Zoom, 3);
  EXPECT_TRUE(g.preferences.ShowGrid);
  EXPECT_FALSE(g.preferences.TipsOn);
  // The sound was left alone: the run stays silent and the preference keeps the sound on.
  EXPECT_FALSE(g.Options.SoundOn);
  EXPECT_TRUE(g.preferences.SoundOn);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"PreferencesChanged"}));

  const Preferences shown = ShownSettings(g);
  Preferences soundOn = shown;
  soundOn.SoundOn = true;
  soundOn.FullScreen = true;
  ChangeSettings(g, shown, soundOn);
  EXPECT_TRUE(g.Options.SoundOn);
  EXPECT_TRUE(g.Options.FullScreen);
  EXPECT_TRUE(g.preferences.FullScreen);
}

}  // namespace
}  // namespace tv
