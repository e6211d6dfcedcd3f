#include "editor/PersonageRow.h"

#include <string>

#include "core/Numbers.h"
#include "fight/CurrentCharacteristics.h"

namespace tv {

namespace {

// The list indexes a fighter's Sex and Age give; values from a damaged situation file that the
// lists do not hold are skipped.
void selectFromRow(PersonageForm& values, const Fighter& f) {
  if (f.Sex >= 0 && f.Sex <= 1) SelectSex(values, static_cast<int>(f.Sex));
  if (f.Age >= 0 && f.Age <= 1) SelectAge(values, static_cast<int>(f.Age));
}

std::string withoutTrailingSpaces(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

PersonageForm OpenPersonage(const Fighter& f) {
  PersonageForm values;
  SetNameText(values, withoutTrailingSpaces(f.nameUtf8()));
  selectFromRow(values, f);
  if (f.AgeYears != 0) {
    SetAgeText(values, std::to_string(f.AgeYears));
    // The age box has just chosen the age class its years give; the stored class wins.
    selectFromRow(values, f);
  }
  if (f.Dress >= 1 && f.Dress <= 3) {
    SelectDress(values, static_cast<int>(f.Dress - 1));
  } else if (f.Dress == 0) {
    // A child's hidden dress list shows "Костюм", ready for the day it grows up.
    SelectDress(values, 1);
  }
  for (const SliderRow& row : SliderRows) {
    const Long value = row.Get(f);
    if (InSliderRange(row, value)) SetSlider(values, row.Index, static_cast<int>(value));
  }
  values.SpecHeight = f.Height;
  values.SpecWeight = f.Weight;
  return values;
}

std::optional<Byte> StoredAgeYears(const PersonageForm& values) {
  // Ages below 5 become 5; the byte conversion rounds halves to even.
  const double years = RoundHalfEven(MaxOf(AgeBoxYears(values), 5.0));
  if (!(years <= 255)) return std::nullopt;
  return static_cast<Byte>(years);
}

EditorOutcome AcceptPersonage(Game& g, Long n, const PersonageForm& values) {
  const std::optional<Byte> years = StoredAgeYears(values);
  if (!years) {
    return EditorOutcome::refused("Возраст «" + values.AgeText +
                                  "» слишком большой: укажите не больше 255 лет.");
  }
  Fighter& f = g.F(n);
  f.setNameUtf8(values.NameText);
  f.Sex = values.SexIndex;
  f.Age = values.AgeIndex;
  f.AgeYears = *years;
  f.Dress = DressCode(values);
  for (const SliderRow& row : SliderRows) {
    row.Set(f, values.Customizer[static_cast<std::size_t>(row.Index)]);
  }
  if (values.SpecHeight != 0) f.Height = values.SpecHeight;
  if (values.SpecWeight != 0) f.Weight = values.SpecWeight;
  RestoreFighter(g, n);
  return EditorOutcome::done();
}

}  // namespace tv
