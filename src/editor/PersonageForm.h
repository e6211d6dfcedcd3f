#pragma once
// The personage editor's values, held exactly as its controls hold them, and the change
// handling of those controls. Nothing here reaches the fighter table before the OK button.
//
// How the form frmBase uses the model: it keeps one PersonageForm and nothing else of its own.
// - Opening: values = OpenPersonage(fighter) (PersonageRow.h); the caption, slider and value
//   label rows are built from SliderRows (SliderRows.h), the lists from SexItems, AgeItems and
//   DressItems.
// - Every edit of the player is forwarded to its setter below (SetNameText, SelectSex,
//   SelectAge, SetAgeText, SelectDress, SetSlider); then the form shows the values again with
//   its own change signals blocked: the controls, the dress row by DressVisible, the value
//   labels by ValueLabelText and the preview by PreviewFrameIndex. A setter may change more
//   than its own control (the age box selects the age class), so the form always shows all.
// - "Рассчёт": CalculationPrompt, the form asks, ApplyHeightWeightAnswer; "~": the form asks
//   AverageSkillsQuestion, then ApplyAverageSkills (Calculation.h).
// - "В файл", "Из файла", "Печать": CheckPersonageFileName, SavePersonageFile,
//   LoadPersonageFile, PersonageLines (PersonageFile.h, PersonageFileName.h).
// - "ОК": AcceptPersonage, then the battle screen's UpdateCritter.
// A refused EditorOutcome carries the message the form shows; the values stay usable.
#include <array>
#include <string>
#include <string_view>

#include "core/Types.h"
#include "editor/SliderRows.h"

namespace tv {

inline constexpr int NameBoxLength = 32;  // characters of txtName
inline constexpr int AgeBoxLength = 3;    // characters of txtAge
inline constexpr int NoSelection = -1;    // a list without a selected item

inline constexpr std::array<const char*, 2> SexItems = {"Мужской", "Женский"};
inline constexpr std::array<const char*, 2> AgeItems = {"Ребёнок", "Взрослый"};
inline constexpr std::array<const char*, 3> DressItems = {"Шорты", "Костюм", "Куртка"};
inline constexpr int ChildAge = 0;
inline constexpr int AdultAge = 1;

// The default member values are the form as designed: what a control shows when the fighter
// brings a value it cannot take. They are the default personage, with an empty age box.
struct PersonageForm {
  std::string NameText = "Персонаж";  // txtName, UTF-8
  int SexIndex = 0;                   // cmbSex
  int AgeIndex = AdultAge;            // cmbAge
  std::string AgeText;                // txtAge, as typed, UTF-8
  int DressIndex = 1;                 // cmbDress; NoSelection allowed
  // Customizer(i) by the control index; slots 0, 5, 6 and 7 stay 0.
  std::array<int, SliderSlots> Customizer = {0, 22, 7, 6, 5, 0, 0, 0, 70, 60, 30, 50, 1, 1, 65, 11};
  Byte SpecHeight = 0;  // the personage's own height in cm, 0 = not given
  Byte SpecWeight = 0;  // and weight in kg

  bool operator==(const PersonageForm&) const = default;
};

// --- the controls' change handling; a value the control cannot take returns false and leaves
// the values unchanged ---
// The name box keeps at most 32 characters.
void SetNameText(PersonageForm& values, std::string_view utf8);
bool SelectSex(PersonageForm& values, int index);
bool SelectAge(PersonageForm& values, int index);
// NoSelection clears the dress list's selection.
bool SelectDress(PersonageForm& values, int index);
// The age box keeps at most 3 characters; its change selects the age class that its years give
// (a change of sex later does not).
void SetAgeText(PersonageForm& values, std::string_view utf8);
bool SetSlider(PersonageForm& values, int index, int value);

// --- what the form shows besides the values ---
// The age box's leading number, 0 when it holds none.
double AgeBoxYears(const PersonageForm& values);
// The age class of an age in years: adults from 16 years for the sex index 0, from 14 for the
// other.
int AgeClassOfYears(double years, int sexIndex);
// Children have no choice of clothes: the label "Одежда:" and the dress list are shown for adults
// only.
bool DressVisible(const PersonageForm& values);
// The fighter's Dress for the values: the dress index + 1, but 0 (a child's clothes) for a child.
Long DressCode(const PersonageForm& values);
// The frame of the preview pictures Up and Dn: standing, facing the edited fighter's direction.
Long PreviewFrameIndex(const PersonageForm& values, Long direction);

}  // namespace tv
