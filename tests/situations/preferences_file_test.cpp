// Keeping the player's preferences in Taliveria.ini: in the game folder when the game writes
// there, in the player's folder otherwise, with the installed settings carried over.
#include <gtest/gtest.h>

#include "core/Cp1251.h"
#include "core/Settings.h"
#include "situations/PreferencesFile.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

class PreferencesFile : public ::testing::Test {
 protected:
  // Only the game folder is created here. The player's folder stays missing, so the test that
  // saves there also requires SavePreferences to create it.
  void SetUp() override {
    fs::create_directories(game);
    g.Files.ProgramFolder = game;
    g.preferences.ShowGrid = true;
    g.preferences.TipsShown = {"start"};
  }
  test::TestFolder root;
  fs::path game = root / "game";
  fs::path player = root / "player";
  Game g;
};

TEST_F(PreferencesFile, AreWrittenBesideTheSettingsOfTheGameFolder) {
  writeFile(game / SettingsFileName, Utf8ToCp1251("[Taliveria]\r\nVideoTitle=Видео\r\n"));
  ASSERT_TRUE(SavePreferences(g));
  EXPECT_EQ(LoadPreferences(game / SettingsFileName), g.preferences);
  EXPECT_EQ(LoadSettings(game / SettingsFileName).VideoTitle, "Видео");
  // Position 0 means the old text still opens the file. The searched part is plain ASCII and needs
  // no conversion.
  EXPECT_EQ(readFile(game / SettingsFileName).find("[Taliveria]\r\nVideoTitle="), 0u);
}

TEST_F(PreferencesFile, GoToThePlayersFolderWithTheInstalledSettings) {
  g.Files.PlayerFolder = player;
  const std::string installed = "[Taliveria]\r\nContactAddress=installed@example.org\r\n";
  writeFile(game / SettingsFileName, installed);
  ASSERT_TRUE(SavePreferences(g));
  EXPECT_EQ(readFile(game / SettingsFileName), installed);
  // The installed file was just shown to be unchanged and has no preferences in it, so readPath
  // must be choosing the player's copy once there is one.
  EXPECT_EQ(LoadPreferences(g.Files.readPath(SettingsFileName)), g.preferences);
  EXPECT_EQ(LoadSettings(g.Files.readPath(SettingsFileName)).ContactAddress,
            "installed@example.org");

  // The next save starts from the player's own copy.
  g.preferences.ShowGrid = false;
  ASSERT_TRUE(SavePreferences(g));
  EXPECT_FALSE(LoadPreferences(player / SettingsFileName).ShowGrid);
}

TEST_F(PreferencesFile, AFolderThatCannotBeWrittenIsAFailure) {
  g.Files.PlayerFolder = root / "player-file";
  // A file in the folder's place makes the save fail whatever rights the user running the tests
  // has, which a read-only folder would not guarantee.
  writeFile(g.Files.PlayerFolder, "a file where the folder should be");
  EXPECT_FALSE(SavePreferences(g));
}

}  // namespace
}  // namespace tv
