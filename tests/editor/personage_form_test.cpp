// The editor's values and the change handling of its controls: the slider rows (screen order,
// ranges, value labels, one field each), the name and age boxes' lengths, the age class the age
// box selects for each sex, the dress row of a child and the preview frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Cp1251.h"
#include "editor/PersonageForm.h"
#include "editor/PrintPersonageForm.h"

namespace tv {
namespace {

TEST(SliderRows, TwelveRowsInScreenOrderAndNoSliderAtTheSpareIndexes) {
  std::vector<int> order;
  for (const SliderRow& row : SliderRows) order.push_back(row.Index);
  // The order on the screen differs from the index order: the leg, slider 15, comes right after
  // the attack, slider 3. Code that walks the rows must not take the position for the index.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 15, 4, 13, 12, 11, 10, 9, 8, 14}));
  // A null result is how an index without a slider is reported, both for gaps between the rows and
  // for numbers outside them.
  for (const int spare : {0, 5, 6, 7, 16, -1}) EXPECT_EQ(FindSliderRow(spare), nullptr) << spare;
  // The pointer leads to the row in the table itself, not to a copy.
  for (const SliderRow& row : SliderRows) EXPECT_EQ(FindSliderRow(row.Index), &row);
}

TEST(SliderRows, EachRowReadsAndWritesAFieldOfItsOwn) {
  Fighter f;
  // Brings all fields to a known state first, so that moving one row to its maximum is a real
  // change.
  for (const SliderRow& row : SliderRows) row.Set(f, row.Min);
  for (const SliderRow& row : SliderRows) {
    const Fighter before = f;
    row.Set(f, row.Max);
    EXPECT_EQ(row.Get(f), row.Max) << row.Key;
    for (const SliderRow& other : SliderRows) {
      if (&other == &row) continue;
      EXPECT_EQ(other.Get(f), other.Get(before)) << row.Key << " " << other.Key;
    }
    row.Set(f, row.Min);
    // Comparing the whole fighter also catches a setter that leaves a trace in a field no row
    // reads.
    EXPECT_EQ(f, before) << row.Key;
  }
}

TEST(SliderRows, ValueLabels) {
  struct Case {
    int slider, value;
    std::string label;
  };
  // The speed is shown one higher than it is stored, so 7 reads "8". The skills and the danger
  // damage get a percent sign, and the other rows show the plain number.
  const Case cases[] = {
      {HitsSlider, 22, "22"},      {VelocitySlider, 7, "8"},    {VelocitySlider, 12, "13"},
      {KickSlider, 50, "50%"},     {DefenceSlider, 0, "0%"},    {DangerDamageSlider, 90, "90%"},
      {MotionAccelSlider, 0, "0"}, {AttackLegSlider, 20, "20"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValueLabelText(*FindSliderRow(c.slider), c.value), c.label) << c.slider;
  }
}

TEST(PersonageForm, SlidersTakeOnlyValuesOfTheirRange) {
  struct Case {
    int slider, value;
    bool taken;
  };
  // Both ends of a range are allowed: hits take 2 and 50 but not 1 or 51. Indexes 5, 0 and 16 have
  // no slider, so they are refused whatever the value.
  const Case cases[] = {
      {HitsSlider, 1, false},
      {HitsSlider, 2, true},
      {HitsSlider, 50, true},
      {HitsSlider, 51, false},
      {KickSlider, 9, false},
      {KickSlider, 99, true},
      {AttackLegSlider, 20, true},
      {AttackLegSlider, 21, false},
      {IntuitionSlider, 0, true},
      {IntuitionSlider, -1, false},
      {5, 3, false},
      {0, 0, false},
      {16, 1, false},
  };
  for (const Case& c : cases) {
    PersonageForm values;
    const PersonageForm before = values;
    EXPECT_EQ(SetSlider(values, c.slider, c.value), c.taken) << c.slider << " " << c.value;
    if (c.taken) {
      EXPECT_EQ(values.Customizer[c.slider], c.value);
    } else {
      EXPECT_EQ(values, before);
    }
  }
}

TEST(PersonageForm, ListsTakeOnlyTheirIndexes) {
  PersonageForm values;
  EXPECT_FALSE(SelectSex(values, 2));
  EXPECT_FALSE(SelectSex(values, -1));
  EXPECT_FALSE(SelectAge(values, 2));
  EXPECT_FALSE(SelectDress(values, 3));
  EXPECT_FALSE(SelectDress(values, -2));
  // One comparison after all five refusals: none of them may have touched any field.
  EXPECT_EQ(values, PersonageForm{});
  EXPECT_TRUE(SelectDress(values, NoSelection));
  EXPECT_EQ(values.DressIndex, NoSelection);
  EXPECT_TRUE(SelectSex(values, 1));
  EXPECT_TRUE(SelectAge(values, 0));
  EXPECT_EQ(values.SexIndex, 1);
  EXPECT_EQ(values.AgeIndex, 0);
}

TEST(PersonageForm, TheBoxesKeepTheirNumberOfCharacters) {
  PersonageForm values;
  const std::string forty = "Александр Сергеевич Пушкинский-Задунайск";
  // Guards the test's own text; 32 of the 40 characters must remain. Characters are counted, not
  // bytes, so three Cyrillic letters fill the age box although they take six bytes.
  ASSERT_EQ(Utf8Length(forty), 40u);
  SetNameText(values, forty);
  EXPECT_EQ(values.NameText, "Александр Сергеевич Пушкинский-З");
  SetAgeText(values, "1234");
  EXPECT_EQ(values.AgeText, "123");
  SetAgeText(values, "лет5");
  EXPECT_EQ(values.AgeText, "лет");
}

// In each case ageBefore is the opposite of the expected class, so a box that left the class alone
// would fail.
struct AgeBoxCase {
  const char* name;
  int sex;
  int ageBefore;
  const char* text;
  int age;
};

void PrintTo(const AgeBoxCase& c, std::ostream* os) {
  *os << c.name;
}

class AgeBox : public ::testing::TestWithParam<AgeBoxCase> {};

TEST_P(AgeBox, SelectsTheAgeClassOfItsYears) {
  const AgeBoxCase& c = GetParam();
  PersonageForm values;
  // The sex has to be set before the text, because it decides the limit: 16 years for a man, 14
  // for a woman.
  values.SexIndex = c.sex;
  values.AgeIndex = c.ageBefore;
  SetAgeText(values, c.text);
  EXPECT_EQ(values.AgeText, c.text);
  EXPECT_EQ(values.AgeIndex, c.age);
}

// The number at the start of the text counts, so "20л" is 20 and "16." is 16. Empty text, text
// without a number and negative years all give a child.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgeBox,
    ::testing::Values(AgeBoxCase{"Boy15", 0, 1, "15", 0}, AgeBoxCase{"Woman15", 1, 0, "15", 1},
                      AgeBoxCase{"Man16", 0, 0, "16", 1}, AgeBoxCase{"Woman14", 1, 0, "14", 1},
                      AgeBoxCase{"Girl13", 1, 1, "13", 0}, AgeBoxCase{"EmptyIsAChild", 0, 1, "", 0},
                      AgeBoxCase{"WordsAfterTheNumber", 0, 0, "20л", 1},
                      AgeBoxCase{"NoNumber", 1, 1, "abc", 0},
                      AgeBoxCase{"Fraction", 0, 0, "16.", 1},
                      AgeBoxCase{"Negative", 1, 1, "-20", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonageForm, AChangeOfSexLeavesTheAgeClass) {
  PersonageForm values;
  SelectSex(values, 1);
  SetAgeText(values, "15");
  // Fifteen lies between the two limits, so the same text means an adult woman and a boy.
  ASSERT_EQ(values.AgeIndex, AdultAge);
  SelectSex(values, 0);  // a boy of 15 is a child, but only a new age re-derives the class
  EXPECT_EQ(values.AgeIndex, AdultAge);
  SetAgeText(values, "15");
  EXPECT_EQ(values.AgeIndex, ChildAge);
}

TEST(PersonageForm, DressRowAndPreviewFrame) {
  struct Case {
    int sex, age, dress;
    Long direction;
    bool dressVisible;
    Long dressCode, frame;
  };
  // The frame is the direction, plus 24 for each step of the dress code, plus 96 for a female: 5 +
  // 24 + 96 = 125 for the woman in shorts. The code is the list index plus one, and 0 for a child
  // or without a selection.
  const Case cases[] = {
      {0, 1, 1, 0, true, 2, 48},           // a man in a suit facing right
      {0, 1, 2, 3, true, 3, 3 + 72},       // a man in a jacket
      {1, 1, 0, 5, true, 1, 5 + 24 + 96},  // a woman in shorts
      {1, 0, 2, 4, false, 0, 4 + 96},  // a girl: a child's sprite whatever the hidden list holds
      {0, 0, 1, 2, false, 0, 2},       // a boy
      {0, 1, NoSelection, 1, true, 0, 1},  // an adult without a dress selected
  };
  for (const Case& c : cases) {
    PersonageForm values;
    values.SexIndex = c.sex;
    values.AgeIndex = c.age;
    values.DressIndex = c.dress;
    EXPECT_EQ(DressVisible(values), c.dressVisible);
    EXPECT_EQ(DressCode(values), c.dressCode);
    EXPECT_EQ(PreviewFrameIndex(values, c.direction), c.frame);
  }
}

}  // namespace
}  // namespace tv
