// "Рассчёт" and "~": the question with its averages and proposal, the five characteristics from
// height and weight (a man of 175/70, a woman of 164/56, a single number, no height, numbers a
// byte cannot keep), an age the byte cannot hold, and the average skills of adults and children.
#include "editor/Calculation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editor/PrintPersonageForm.h"

namespace tv {
namespace {

PersonageForm person(int sex, int age, const char* ageText, Byte height = 0, Byte weight = 0) {
  PersonageForm values;
  values.SexIndex = sex;
  values.AgeIndex = age;
  values.AgeText = ageText;
  values.SpecHeight = height;
  values.SpecWeight = weight;
  return values;
}

TEST(CalculationPrompt, ShowsTheAveragesAndProposesTheOwnSizeWhereGiven) {
  struct Case {
    PersonageForm values;
    std::string prompt, answer;
  };
  const Case cases[] = {
      {person(0, 0, "10"), "Рост-вес (средний 138-32)", "138-32"},
      {person(0, 1, "30"), "Рост-вес (средний 176-66)", "176-66"},
      {person(0, 1, "30", 180), "Рост-вес (средний 176-66)", "180-66"},
      {person(1, 1, "", 0, 50), "Рост-вес (средний 164-56)", "164-50"},
      {person(1, 0, "3", 120, 25), "Рост-вес (средний 108-17)", "120-25"},
      // An age the byte cannot hold counts as 255; a child that old has stopped growing.
      {person(0, 0, "999"), "Рост-вес (средний 174-62)", "174-62"},
      {person(0, 0, "-40"), "Рост-вес (средний 108-17)", "108-17"},
  };
  for (const Case& c : cases) {
    const HeightWeightPrompt prompt = CalculationPrompt(c.values);
    EXPECT_EQ(prompt.Prompt, c.prompt) << c.values.AgeText;
    EXPECT_EQ(prompt.DefaultAnswer, c.answer) << c.values.AgeText;
  }
  EXPECT_EQ(CalculationYears(person(0, 0, "999")), 255);
  EXPECT_EQ(CalculationYears(person(0, 0, "-4")), 0);
  EXPECT_EQ(CalculationYears(person(0, 0, "7.5")), 8);
}

struct AnswerCase {
  const char* name;
  PersonageForm values;
  const char* answer;
  Byte height, weight;
  // Sliders 1, 2, 3, 4 and 15; 0 = left as it was.
  int hits, velocity, attack, shield, leg;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class HeightWeightAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HeightWeightAnswer, SetsTheSizeAndTheCharacteristicsThatFit) {
  const AnswerCase& c = GetParam();
  PersonageForm values = c.values;
  const PersonageForm before = values;
  ASSERT_TRUE(ApplyHeightWeightAnswer(values, c.answer));
  EXPECT_EQ(values.SpecHeight, c.height);
  EXPECT_EQ(values.SpecWeight, c.weight);
  const int slider[] = {HitsSlider, VelocitySlider, AttackSlider, ShieldSlider, AttackLegSlider};
  const int expected[] = {c.hits, c.velocity, c.attack, c.shield, c.leg};
  PersonageForm wanted = before;
  wanted.SpecHeight = c.height;
  wanted.SpecWeight = c.weight;
  for (int k = 0; k < 5; ++k) {
    if (expected[k] != 0) wanted.Customizer[slider[k]] = expected[k];
  }
  EXPECT_EQ(values, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeightWeightAnswer,
    ::testing::Values(
        AnswerCase{"Man175x70", person(0, 1, "30"), "175-70", 175, 70, 23, 7, 6, 5, 12},
        // 56 / 3.2 = 17.5 rounds up.
        AnswerCase{"Woman164x56", person(1, 1, "30"), "164-56", 164, 56, 18, 7, 4, 4, 9},
        AnswerCase{"SingleNumberKeepsTheProposedWeight", person(0, 1, "30"), "180", 180, 66, 22, 7,
                   6, 4, 11},
        AnswerCase{"SingleNumberKeepsTheOwnWeight", person(0, 1, "30", 170, 90), " 186 ", 186, 90,
                   30, 7, 8, 6, 15},
        AnswerCase{"GirlOf10", person(1, 0, "10"), "138-32", 138, 32, 9, 6, 2, 2, 5},
        AnswerCase{"BoyOf10", person(0, 0, "10"), "138-32", 138, 32, 9, 6, 2, 2, 5},
        AnswerCase{"WordsAndSpaces", person(0, 1, ""), "175 см - 70 кг", 175, 70, 23, 7, 6, 5, 12},
        AnswerCase{"ThirdPartIgnored", person(0, 1, ""), "175-70-3", 175, 70, 23, 7, 6, 5, 12},
        // No height: the speed would be 0 and the defence strength a division by zero.
        AnswerCase{"NoHeight", person(0, 1, "", 170, 60), "0-70", 0, 70, 23, 0, 6, 0, 12},
        AnswerCase{"NotANumber", person(0, 1, "", 170, 60), "рост", 0, 60, 20, 0, 5, 0, 10},
        // Too tall for the byte: SpecHeight stays, the speed follows the answered height.
        AnswerCase{"HeightPastTheByte", person(0, 1, "", 170, 60), "300-70", 170, 70, 23, 12, 6, 3,
                   12},
        // Results outside the sliders' ranges leave them.
        AnswerCase{"TooHeavyForTheSliders", person(0, 1, ""), "200-250", 200, 250, 0, 8, 0, 0, 0},
        AnswerCase{"TooLightForMost", person(0, 1, ""), "50-3", 50, 3, 0, 0, 0, 1, 1},
        AnswerCase{"NegativeFirstPart", person(0, 1, "", 170, 60), "-70", 0, 70, 23, 0, 6, 0, 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeightWeightAnswer, AnEmptyAnswerChangesNothing) {
  PersonageForm values = person(0, 1, "30", 170, 60);
  const PersonageForm before = values;
  EXPECT_FALSE(ApplyHeightWeightAnswer(values, ""));
  EXPECT_EQ(values, before);
}

struct SkillsCase {
  const char* name;
  PersonageForm values;
  int kick, defence, critical, danger;
};

void PrintTo(const SkillsCase& c, std::ostream* os) {
  *os << c.name;
}

class AverageSkills : public ::testing::TestWithParam<SkillsCase> {};

TEST_P(AverageSkills, SetsTheFourSkillsOnly) {
  const SkillsCase& c = GetParam();
  PersonageForm values = c.values;
  PersonageForm wanted = values;
  wanted.Customizer[KickSlider] = c.kick;
  wanted.Customizer[DefenceSlider] = c.defence;
  wanted.Customizer[CriticalSlider] = c.critical;
  wanted.Customizer[DangerDamageSlider] = c.danger;
  ApplyAverageSkills(values);
  EXPECT_EQ(values, wanted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AverageSkills,
    ::testing::Values(SkillsCase{"Man", person(0, 1, "30", 175, 70), 50, 30, 60, 70},
                      SkillsCase{"Woman", person(1, 1, "30", 164, 56), 32, 25, 40, 70},
                      SkillsCase{"AdultOfNoAge", person(0, 1, ""), 50, 30, 60, 70},
                      // 25 x 7 / 14 = 12.5 rounds to even.
                      SkillsCase{"GirlOf7", person(1, 0, "7"), 16, 12, 30, 40},
                      // 3 years count as 5: 15.625 and 9.375.
                      SkillsCase{"BoyOf3", person(0, 0, "3"), 16, 9, 40, 50},
                      SkillsCase{"BoyOfNoAge", person(0, 0, ""), 16, 9, 40, 50},
                      // Past 16 a child counts as 16: 36.57 and 28.57.
                      SkillsCase{"GirlOf20", person(1, 0, "20"), 37, 29, 30, 40},
                      SkillsCase{"BoyOf16", person(0, 0, "16"), 50, 30, 40, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
