#include "editor/Calculation.h"

#include "core/Numbers.h"
#include "editor/StandardSize.h"

namespace tv {

namespace {

// The person of the values: 0 girl, 1 boy, 2 woman, 3 man. The values are a plain record that
// anybody may fill; any index but 0 counts as adult or female so the tables are never left.
int personIndex(const PersonageForm& values) {
  return 2 * (values.AgeIndex != ChildAge ? 1 : 0) - (values.SexIndex != 0 ? 1 : 0) + 1;
}

constexpr double EnduranceDivisor[4] = {3.5, 3.5, 3.2, 3};
constexpr double BlowStrengthDivisor[4] = {16, 15, 14, 11};
constexpr double DefenceFactor[4] = {10, 10, 11, 12};

struct Proposal {
  Byte averageHeight, averageWeight;
  Byte height, weight;
};

Proposal proposal(const PersonageForm& values) {
  const Byte years = CalculationYears(values);
  Proposal p{};
  p.averageHeight = StandardHeight(values.AgeIndex, values.SexIndex, years);
  p.averageWeight = StandardWeight(values.AgeIndex, values.SexIndex, years);
  p.height = values.SpecHeight != 0 ? values.SpecHeight : p.averageHeight;
  p.weight = values.SpecWeight != 0 ? values.SpecWeight : p.averageWeight;
  return p;
}

// The byte conversion rounds halves to even; a number outside 0..255 (or not a number at all)
// keeps the old value.
void storeAsByte(Byte& target, double number) {
  const double whole = RoundHalfEven(number);
  if (whole >= 0 && whole <= 255) target = static_cast<Byte>(whole);
}

// Int(x + 0.5); a result outside the slider's range, and the infinities and NaN of a division
// by zero, leave the slider as it was.
void setRounded(PersonageForm& values, int slider, double x) {
  const double whole = RoundHalfUp(x);
  const SliderRow* row = FindSliderRow(slider);
  if (row && InSliderRange(*row, whole)) SetSlider(values, slider, static_cast<int>(whole));
}

void setWhole(PersonageForm& values, int slider, double x) {
  SetSlider(values, slider, static_cast<int>(RoundHalfEven(x)));
}

}  // namespace

Byte CalculationYears(const PersonageForm& values) {
  const double years = RoundHalfEven(AgeBoxYears(values));
  if (!(years > 0)) return 0;
  return static_cast<Byte>(MinOf(years, 255.0));
}

HeightWeightPrompt CalculationPrompt(const PersonageForm& values) {
  const Proposal p = proposal(values);
  return {"Рост-вес (средний " + std::to_string(p.averageHeight) + "-" +
              std::to_string(p.averageWeight) + ")",
          std::to_string(p.height) + "-" + std::to_string(p.weight)};
}

bool ApplyHeightWeightAnswer(PersonageForm& values, std::string_view answer) {
  if (answer.empty()) return false;
  const Proposal p = proposal(values);
  // Only the first two parts of the answer count: "175-70-3" is 175 cm and 70 kg.
  const std::size_t dash = answer.find('-');
  const double h = LeadingNumber(answer.substr(0, dash));
  double w = p.weight;
  if (dash != std::string_view::npos) {
    const std::string_view rest = answer.substr(dash + 1);
    w = LeadingNumber(rest.substr(0, rest.find('-')));
  }
  storeAsByte(values.SpecHeight, h);
  storeAsByte(values.SpecWeight, w);

  // The formulas take the numbers as answered, even where the byte could not keep them.
  const int k = personIndex(values);
  setRounded(values, HitsSlider, w / EnduranceDivisor[k]);
  setRounded(values, VelocitySlider, h / 25);
  setRounded(values, AttackSlider, w / BlowStrengthDivisor[k]);
  setRounded(values, ShieldSlider, w * DefenceFactor[k] / h);
  setRounded(values, AttackLegSlider, w / 6);
  return true;
}

void ApplyAverageSkills(PersonageForm& values) {
  const bool female = values.SexIndex != 0;
  if (values.AgeIndex != ChildAge) {
    SetSlider(values, KickSlider, female ? 32 : 50);
    SetSlider(values, DefenceSlider, female ? 25 : 30);
    SetSlider(values, CriticalSlider, female ? 40 : 60);
    SetSlider(values, DangerDamageSlider, 70);
    return;
  }
  // Children's skills grow with their age until they are grown up.
  const double y = MaxOf(5.0, MinOf(16.0, AgeBoxYears(values)));
  setWhole(values, KickSlider, female ? 32 * y / 14 : 50 * y / 16);
  setWhole(values, DefenceSlider, female ? 25 * y / 14 : 30 * y / 16);
  SetSlider(values, CriticalSlider, female ? 30 : 40);
  SetSlider(values, DangerDamageSlider, female ? 40 : 50);
}

}  // namespace tv
