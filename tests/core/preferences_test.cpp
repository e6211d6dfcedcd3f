// The player's preferences in the settings file: defaults, the forms a value may take, writing
// them back without losing any other line, and the ini text helper they rest on.
#include "core/Preferences.h"

#include <gtest/gtest.h>

#include "core/IniText.h"

namespace tv {
namespace {

TEST(Preferences, AFileWithoutThemGivesTheDefaults) {
  EXPECT_EQ(ReadPreferences(""), Preferences{});
  EXPECT_EQ(ReadPreferences("[Other]\r\nSound=0\r\n"), Preferences{});
  EXPECT_EQ(LoadPreferences("/nonexistent/Taliveria.ini"), Preferences{});
}

TEST(Preferences, ValuesAreReadInTheirForms) {
  struct Case {
    const char* line;
    bool Preferences::*flag;
    bool expected;
  };
  const Case cases[] = {
      {"Sound=0", &Preferences::SoundOn, false},
      {"sound = no", &Preferences::SoundOn, false},
      {"Music=false", &Preferences::MusicOn, false},
      {"ShowGrid=1", &Preferences::ShowGrid, true},
      {"ShowGrid=yes", &Preferences::ShowGrid, true},
      {"ShowReach=0", &Preferences::ShowReach, false},
      {"Tips=0", &Preferences::TipsOn, false},
      // An unreadable value keeps the default.
      {"ShowReach=maybe", &Preferences::ShowReach, true},
  };
  for (const Case& c : cases) {
    const Preferences p = ReadPreferences(std::string("[Taliveria]\r\n") + c.line + "\r\n");
    EXPECT_EQ(p.*(c.flag), c.expected) << c.line;
  }
}

TEST(Preferences, NumbersAreKeptInTheirRange) {
  const Preferences p = ReadPreferences("[taliveria]\nSoundVolume=250\nMusicVolume=-5\nZoom=3\n");
  EXPECT_EQ(p.SoundVolume, 100);
  EXPECT_EQ(p.MusicVolume, 0);
  EXPECT_EQ(p.Zoom, 3);
  EXPECT_EQ(ReadPreferences("[Taliveria]\nZoom=9\n").Zoom, MaxZoom);
  EXPECT_EQ(ReadPreferences("[Taliveria]\nZoom=2x\n").Zoom, 0);
}

TEST(Preferences, ListsAreNamesBetweenCommas) {
  const Preferences p =
      ReadPreferences("[Taliveria]\r\nTipsShown= start , move,,start\r\nIntrosRead=1,2\r\n");
  EXPECT_EQ(p.TipsShown, (std::vector<std::string>{"start", "move"}));
  EXPECT_EQ(p.IntrosRead, (std::vector<std::string>{"1", "2"}));
}

TEST(Preferences, WritingThemKeepsEveryOtherLine) {
  const std::string before =
      "; written by hand\r\n"
      "[Taliveria]\r\n"
      "ContactAddress=team@example.org\r\n"
      "sound=1\r\n"
      "\r\n"
      "[Other]\r\n"
      "Zoom=7\r\n";
  Preferences p;
  p.SoundOn = false;
  p.Zoom = 2;
  p.TipsShown = {"start", "move"};
  const std::string after = WithPreferences(before, p);
  EXPECT_EQ(ReadPreferences(after), p);
  // The hand-written lines stay where they were; the key already there is rewritten in place,
  // the others follow the section's last entry, and the other section keeps its own Zoom.
  EXPECT_EQ(after.find("; written by hand\r\n[Taliveria]\r\nContactAddress=team@example.org\r\n"
                       "Sound=0\r\nSoundVolume=100\r\n"),
            0u);
  EXPECT_NE(after.find("IntrosRead=\r\n\r\n[Other]\r\nZoom=7\r\n"), std::string::npos);
  EXPECT_EQ(IniSectionEntries(after, "Other"), (std::vector<IniEntry>{{"Zoom", "7"}}));
  // Writing the same preferences again changes nothing.
  EXPECT_EQ(WithPreferences(after, p), after);
}

TEST(IniText, AMissingSectionIsAddedAtTheEnd) {
  EXPECT_EQ(IniWithValues("", "Taliveria", {{"Sound", "0"}}), "[Taliveria]\r\nSound=0\r\n");
  EXPECT_EQ(IniWithValues("[A]\nx=1", "Taliveria", {{"Sound", "0"}}),
            "[A]\r\nx=1\r\n\r\n[Taliveria]\r\nSound=0\r\n");
}

TEST(IniText, BlanksAtTheEndsOfAValueAreQuoted) {
  const std::string text = IniWithValues("", "S", {{"Key", "  spaced "}});
  EXPECT_EQ(text, "[S]\r\nKey=\"  spaced \"\r\n");
  EXPECT_EQ(IniSectionEntries(text, "s"), (std::vector<IniEntry>{{"Key", "  spaced "}}));
}

}  // namespace
}  // namespace tv
