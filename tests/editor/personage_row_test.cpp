// The editor and the fighter row: the values shown on opening (stored age class, a child's
// dress, values the controls cannot take), and what OK writes (name length, the least and the
// largest age, a child's dress, height and weight only when given, the healing).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/StartUp.h"
#include "editor/PersonageRow.h"
#include "editor/PrintPersonageForm.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {
namespace {

// Each test edits row 1 of a fresh game, opens it as a form with OpenPersonage, may change the
// form, and hands it to AcceptPersonage, which writes the row or refuses. The form is a separate
// value, so nothing reaches the row before AcceptPersonage.
class PersonageRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g->Rules.fill(true);
    DefaultPersonage(*g, 1);
    // OkWritesTheValuesAndHeals expects this facing to survive OK.
    g->F(1).Direction = 4;
    g->FighterCount = 1;
    RestoreFighter(*g, 1);
  }
  // Returns a reference, so a test holding it sees what AcceptPersonage writes.
  Fighter& row() { return g->F(1); }

  std::unique_ptr<Game> g = std::make_unique<Game>();
};

TEST_F(PersonageRowTest, OpeningShowsTheRow) {
  Fighter& f = row();
  f.setNameUtf8("  Ёжик");
  f.Sex = 1;
  f.Age = 1;
  f.AgeYears = 27;
  f.Dress = 3;
  f.Height = 164;
  f.Weight = 56;
  // Sliders are filled through the table's own setters, so the check below covers each row's top
  // value.
  for (const SliderRow& r : SliderRows) r.Set(f, r.Max);

  const PersonageForm values = OpenPersonage(f);
  EXPECT_EQ(values.NameText, "  Ёжик");  // leading spaces kept, the padding dropped
  EXPECT_EQ(values.SexIndex, 1);
  EXPECT_EQ(values.AgeIndex, 1);
  EXPECT_EQ(values.AgeText, "27");
  // The list position is one below the stored number: dress 3 is position 2.
  EXPECT_EQ(values.DressIndex, 2);
  for (const SliderRow& r : SliderRows) EXPECT_EQ(values.Customizer[r.Index], r.Max) << r.Key;
  EXPECT_EQ(values.SpecHeight, 164);
  EXPECT_EQ(values.SpecWeight, 56);
}

TEST_F(PersonageRowTest, TheStoredAgeClassWinsOverTheYears) {
  struct Case {
    Long sex, age;
    Byte years;
    int ageIndex;
    const char* ageText;
  };
  // Sex, stored class, years, then the expected list position and text. Class 7 does not exist, so
  // 10 years select the child class, 0.
  const Case cases[] = {
      {0, 1, 15, 1, "15"},  // a grown-up man of 15
      {1, 0, 15, 0, "15"},  // a girl of 15
      {0, 1, 0, 1, ""},     // no age: the box stays empty
      {0, 7, 10, 0, "10"},  // no such class: the one the years give stays
      {1, 7, 0, 1, ""},     // nor years: the designed class
  };
  for (const Case& c : cases) {
    row().Sex = c.sex;
    row().Age = c.age;
    row().AgeYears = c.years;
    const PersonageForm values = OpenPersonage(row());
    EXPECT_EQ(values.AgeIndex, c.ageIndex) << c.age << " " << int(c.years);
    EXPECT_EQ(values.AgeText, c.ageText) << c.age << " " << int(c.years);
  }
}

TEST_F(PersonageRowTest, ValuesTheControlsCannotTakeLeaveThemAsDesigned) {
  Fighter& f = row();
  f.Sex = 2;
  f.Dress = 4;
  // Outside the slider's range of 2..50.
  f.BaseHits = 99;
  f.BaseKick = 5;
  f.BaseAttackLeg = 0;
  f.BaseMotionAccel = -1;
  f.BaseAttack = 12;
  // A form nobody has filled supplies the designed values to compare with.
  const PersonageForm designed;
  const PersonageForm values = OpenPersonage(f);
  EXPECT_EQ(values.SexIndex, designed.SexIndex);
  EXPECT_EQ(values.DressIndex, designed.DressIndex);
  for (const int slider : {HitsSlider, KickSlider, AttackLegSlider, MotionAccelSlider}) {
    EXPECT_EQ(values.Customizer[slider], designed.Customizer[slider]) << slider;
  }
  // A value that fits is still taken although its neighbours were rejected.
  EXPECT_EQ(values.Customizer[AttackSlider], 12);
}

TEST_F(PersonageRowTest, AChildKeepsItsDressThroughOpeningAndOk) {
  Fighter& f = row();
  f.Age = 0;
  f.Dress = 0;
  f.AgeYears = 9;
  RestoreFighter(*g, 1);
  // Taken after RestoreFighter, because OK heals too and the healing would otherwise count as a
  // change.
  const Fighter before = f;

  const PersonageForm values = OpenPersonage(f);
  EXPECT_EQ(values.DressIndex, 1);  // "Костюм" in the hidden list
  EXPECT_FALSE(DressVisible(values));
  ASSERT_TRUE(AcceptPersonage(*g, 1, values));
  // Position 1 would mean dress 2 for an adult; a child's row keeps 0.
  EXPECT_EQ(f.Dress, 0);
  EXPECT_EQ(f, before);  // opening and OK change nothing of a sound row
}

TEST_F(PersonageRowTest, OkWritesTheValuesAndHeals) {
  Fighter& f = row();
  f.Hits = 3;
  f.Status = Status::Lying;
  f.Bleeding() = True;
  PersonageForm values = OpenPersonage(f);
  SetNameText(values, "Маша с ножом");
  SelectSex(values, 1);
  SelectDress(values, 2);
  SetAgeText(values, "25");
  int v = 0;
  // The remainder keeps each value from Min to Max - 1 while the offset grows from row to row. In
  // a 2..50 row, v = 5 gives 7 and v = 48 wraps to 2.
  for (const SliderRow& r : SliderRows) SetSlider(values, r.Index, r.Min + (v++ % (r.Max - r.Min)));

  ASSERT_TRUE(AcceptPersonage(*g, 1, values));
  // The stored name is padded with spaces to 32 characters: 12 letters and spaces plus 20.
  EXPECT_EQ(f.nameUtf8(), "Маша с ножом" + std::string(20, ' '));
  EXPECT_EQ(f.Sex, 1);
  EXPECT_EQ(f.Age, 1);
  EXPECT_EQ(f.AgeYears, 25);
  EXPECT_EQ(f.Dress, 3);
  for (const SliderRow& r : SliderRows) EXPECT_EQ(r.Get(f), values.Customizer[r.Index]) << r.Key;
  EXPECT_EQ(f.Hits, f.BaseHits);
  EXPECT_EQ(f.Status, Status::Fighting);
  EXPECT_FALSE(f.Bleeding());
  EXPECT_EQ(f.HasKnife(), 1);
  EXPECT_EQ(f.Direction, 4);
}

TEST_F(PersonageRowTest, OkStoresAFortyLetterNameCutTo32) {
  PersonageForm values = OpenPersonage(row());
  values.NameText = "Александр Сергеевич Пушкинский-Задунайск";  // past the box, as a caller may
  ASSERT_TRUE(AcceptPersonage(*g, 1, values));
  // The cut counts characters, not UTF-8 bytes: 9 + 1 + 9 + 1 + 10 + 1 + 1 = 32.
  EXPECT_EQ(row().nameUtf8(), "Александр Сергеевич Пушкинский-З");
}

TEST_F(PersonageRowTest, AgeYearsAreAtLeastFiveAndFitAByte) {
  struct Case {
    const char* text;
    int stored;  // -1: refused
  };
  // Halves round to the even number, so 6.5 gives 6 and 7.5 gives 8. 9e9 is read as a number with
  // an exponent and is too large.
  const Case cases[] = {{"3", 5},   {"", 5},      {"-7", 5},   {"5", 5},    {"6.5", 6},
                        {"7.5", 8}, {"255", 255}, {"256", -1}, {"999", -1}, {"9e9", -1}};
  for (const Case& c : cases) {
    // No case expects 40, so an accepted age that was not written would show.
    row().AgeYears = 40;
    const Fighter before = row();
    PersonageForm values = OpenPersonage(row());
    SetAgeText(values, c.text);
    SelectAge(values, AdultAge);
    const EditorOutcome outcome = AcceptPersonage(*g, 1, values);
    if (c.stored < 0) {
      EXPECT_FALSE(outcome) << c.text;
      EXPECT_EQ(outcome.Message, std::string("Возраст «") + c.text +
                                     "» слишком большой: укажите не больше 255 лет.");
      // A refusal must leave the whole row untouched, not just the age.
      EXPECT_EQ(row(), before) << c.text;
    } else {
      EXPECT_TRUE(outcome) << c.text;
      EXPECT_EQ(row().AgeYears, c.stored) << c.text;
    }
  }
}

TEST_F(PersonageRowTest, HeightAndWeightAreWrittenOnlyWhenGiven) {
  struct Case {
    Byte specHeight, specWeight;
    Byte height, weight;
  };
  // Zero means not given: {0, 80} keeps the height of 170 and changes only the weight.
  const Case cases[] = {{0, 0, 170, 65}, {0, 80, 170, 80}, {180, 0, 180, 65}, {181, 82, 181, 82}};
  for (const Case& c : cases) {
    // Reset on each pass, or the 80 written by the second case would still be there in the third,
    // which expects 65.
    row().Height = 170;
    row().Weight = 65;
    PersonageForm values = OpenPersonage(row());
    // Opening fills both fields from the row, so the zeros have to be put in by hand.
    values.SpecHeight = c.specHeight;
    values.SpecWeight = c.specWeight;
    ASSERT_TRUE(AcceptPersonage(*g, 1, values));
    EXPECT_EQ(row().Height, c.height);
    EXPECT_EQ(row().Weight, c.weight);
  }
}

}  // namespace
}  // namespace tv
