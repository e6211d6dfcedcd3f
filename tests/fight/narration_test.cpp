// The amounts of the narration and the voice folders.
#include "fight/Narration.h"

#include <gtest/gtest.h>

#include "support/FightFixture.h"

namespace tv {
namespace {

TEST(FormatAmount, OneDecimalNeverBareSeparator) {
  const std::vector<std::pair<double, const char*>> cases = {
      {3, "3.0"},      {0.46, "0.5"},     {0.25, "0.3"},  // an exact half rounds up
      {1.45, "1.5"},   {2.05, "2.1"},                     // halves of the decimal form
      {0.04, "0.0"},   {0.2, "0.2"},      {9.96, "10.0"},         {99.95, "100.0"},
      {12.34, "12.3"}, {24.2414, "24.2"}, {1000000, "1000000.0"}, {0.21, "0.2"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatAmount(value, "."), text) << value;
}

TEST(FormatAmount, UsesTheGivenSeparatorAndTheProcessLocaleByDefault) {
  EXPECT_EQ(FormatAmount(3, ","), "3,0");
  EXPECT_EQ(FormatAmount(0.46, ","), "0,5");
  EXPECT_EQ(FormatAmount(17.21, ","), "17,2");
  // The test process runs in the "C" locale, whose separator is a point.
  EXPECT_EQ(FormatAmount(0.46), "0.5");
}

TEST(FormatAmount, NonFiniteValuesDoNotBreak) {
  EXPECT_FALSE(FormatAmount(std::numeric_limits<double>::infinity()).empty());
  EXPECT_FALSE(FormatAmount(std::nan("")).empty());
  EXPECT_EQ(FormatAmount(1e300, ".").size(), 301u + 2u);
}

TEST(VoiceFolder, ByAgeAndSex) {
  test::FightStage stage;
  const Long man = stage.add({.sex = 0, .age = 1});
  const Long woman = stage.add({.sex = 1, .age = 1});
  const Long boy = stage.add({.sex = 0, .age = 0});
  const Long girl = stage.add({.sex = 1, .age = 0});
  const std::string root = stage.folder.string();
  EXPECT_EQ(VoiceFolder(stage.g(), man), root + "/Sounds/man/");
  EXPECT_EQ(VoiceFolder(stage.g(), woman), root + "/Sounds/woman/");
  EXPECT_EQ(VoiceFolder(stage.g(), boy), root + "/Sounds/boy/");
  EXPECT_EQ(VoiceFolder(stage.g(), girl), root + "/Sounds/girl/");
}

}  // namespace
}  // namespace tv
