/*
 * Applies each edit of the personage editor to a PersonageForm and derives the age class, dress
 * code and preview frame from it. The setters for lists and sliders test their argument before
 * writing, while the two text setters shorten the text and accept it.
 */
#include "editor/PersonageForm.h"

#include "core/Cp1251.h"
#include "core/Numbers.h"
#include "core/Sprites.h"

namespace tv {

void SetNameText(PersonageForm& values, std::string_view utf8) {
  values.NameText = Utf8Prefix(utf8, NameBoxLength);
}

bool SelectSex(PersonageForm& values, int index) {
  if (index < 0 || index >= static_cast<int>(SexItems.size())) return false;
  values.SexIndex = index;
  return true;
}

bool SelectAge(PersonageForm& values, int index) {
  if (index < 0 || index >= static_cast<int>(AgeItems.size())) return false;
  values.AgeIndex = index;
  return true;
}

bool SelectDress(PersonageForm& values, int index) {
  // NoSelection (-1) is the lower bound here, so -1 passes, while the sex and age lists refuse it.
  if (index < NoSelection || index >= static_cast<int>(DressItems.size())) return false;
  values.DressIndex = index;
  return true;
}

void SetAgeText(PersonageForm& values, std::string_view utf8) {
  values.AgeText = Utf8Prefix(utf8, AgeBoxLength);
  // The text must be stored first, because AgeBoxYears reads it back from the values. "15" selects
  // the adult class for sex index 1 but the child class for 0.
  values.AgeIndex = AgeClassOfYears(AgeBoxYears(values), values.SexIndex);
}

bool SetSlider(PersonageForm& values, int index, int value) {
  const SliderRow* row = FindSliderRow(index);
  if (!row || !InSliderRange(*row, value)) return false;
  values.Customizer[static_cast<std::size_t>(index)] = value;
  return true;
}

double AgeBoxYears(const PersonageForm& values) {
  return LeadingNumber(values.AgeText);
}

int AgeClassOfYears(double years, int sexIndex) {
  // Girls count as grown up two years earlier than boys.
  const double threshold = sexIndex == 0 ? 16 : 14;
  return years >= threshold ? AdultAge : ChildAge;
}

bool DressVisible(const PersonageForm& values) {
  return values.AgeIndex != ChildAge;
}

// Dress index 1 gives 2 for an adult; NoSelection gives -1 + 1 = 0, the same code as a child's.
Long DressCode(const PersonageForm& values) {
  // A child's hidden dress list keeps its selection for the day the personage grows up.
  return values.AgeIndex == ChildAge ? 0 : values.DressIndex + 1;
}

Long PreviewFrameIndex(const PersonageForm& values, Long direction) {
  return FrameIndex(values.SexIndex, DressCode(values), 0, direction);
}

}  // namespace tv
