// The settings file: defaults, the [Taliveria] section, Windows-1251 values and the forms of
// keys and values players write by hand.
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Cp1251.h"
#include "support/TestFolder.h"

namespace tv {
namespace {

// Writes a settings file as a player would leave it, loads it back and compares the fields. Tests
// that need contents go through load, while those about a missing file or a folder in its place
// call LoadSettings directly. Expected defaults mostly come from a fresh Settings, so they follow
// the type when it changes.
class SettingsTest : public ::testing::Test {
 protected:
  Settings load(const std::string& utf8Text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before LoadSettings opens the file.
    std::ofstream(folder / SettingsFileName, std::ios::binary) << Utf8ToCp1251(utf8Text);
    return LoadSettings(folder / SettingsFileName);
  }
  test::TestFolder programFolder;
  // Initialised from programFolder, so it must stay declared after it.
  std::filesystem::path folder = programFolder.path();
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
  const Settings s = LoadSettings(folder / SettingsFileName);
  EXPECT_EQ(s.ArchivePassword, "zu = m * m - r <= 91");
  EXPECT_EQ(s.ContactAddress, Settings{}.ContactAddress);
  EXPECT_EQ(s.VideoAddress, Settings{}.VideoAddress);
  EXPECT_EQ(s.VideoTitle, Settings{}.VideoTitle);
}

TEST_F(SettingsTest, KeysOfTheSectionReplaceTheDefaults) {
  // Keys match in any letter case and blanks around the equals sign are dropped. Only the first
  // equals sign separates key from value, so later ones stay in the value. The same key under
  // [Other] has no effect, and unknown keys or lines without an equals sign do not stop the
  // reading.
  const Settings s = load(
      "; settings of the game\r\n"
      "[Other]\r\n"
      "ContactAddress=not@this.one\r\n"
      "[Taliveria]\r\n"
      "ContactAddress = team@example.org\r\n"
      "videotitle=Видео о Таливерии\r\n"
      "ArchivePassword=a = b <= c\r\n"
      "Unknown=ignored\r\n"
      "line without equals\r\n");
  EXPECT_EQ(s.ContactAddress, "team@example.org");
  EXPECT_EQ(s.VideoTitle, "Видео о Таливерии");
  EXPECT_EQ(s.ArchivePassword, "a = b <= c");
  EXPECT_EQ(s.VideoAddress, Settings{}.VideoAddress);
}

TEST_F(SettingsTest, QuotesKeepBlanksAndAnEmptyValueIsAValue) {
  // The quotes are removed but the blanks inside them stay. A key with nothing after the equals
  // sign sets an empty string, which differs from leaving the key out and getting the default.
  const Settings s = load("[taliveria]\nArchivePassword=\"  spaced  \"\nVideoAddress=\n");
  EXPECT_EQ(s.ArchivePassword, "  spaced  ");
  EXPECT_EQ(s.VideoAddress, "");
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileGivesTheDefaults) {
  // The path exists but cannot be read as a file, and loading must still return defaults.
  std::filesystem::create_directories(folder / SettingsFileName);
  const Settings s = LoadSettings(folder / SettingsFileName);
  EXPECT_EQ(s.ArchivePassword, "zu = m * m - r <= 91");
  EXPECT_EQ(s.ContactAddress, Settings{}.ContactAddress);
}

TEST_F(SettingsTest, KeysOutsideTheSectionAreIgnored) {
  // A key before the first section header belongs to no section.
  const Settings s = load("ArchivePassword=before any section\r\n");
  EXPECT_EQ(s.ArchivePassword, "zu = m * m - r <= 91");
}

}  // namespace
}  // namespace tv
