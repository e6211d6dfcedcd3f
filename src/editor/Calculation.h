#pragma once
// The editor's calculations: base characteristics from height and weight ("Рассчёт") and the
// average skills of an age class and sex ("~"). The form asks the player its questions itself;
// these functions give it the texts and apply the answers to the values.
#include <string>
#include <string_view>

#include "core/Types.h"
#include "editor/PersonageForm.h"

namespace tv {

inline constexpr const char* AverageSkillsQuestion =
    "Установить средние значения для выбранного возраста и пола?";

struct HeightWeightPrompt {
  std::string Prompt;         // "Рост-вес (средний h0-w0)"
  std::string DefaultAnswer;  // "h-w": the own height and weight where given, else the averages
};

// The age box's years as the byte the average height and weight are looked up with. An age the
// byte cannot hold is limited to 0..255 (fractions rounded halves to even); the averages do not
// change beyond 16 years anyway.
Byte CalculationYears(const PersonageForm& values);

// The question of "Рассчёт" for the values as they are.
HeightWeightPrompt CalculationPrompt(const PersonageForm& values);

// Applies the player's answer "height-weight" (the weight may be left out: the proposed one
// stays). An empty answer, as also a cancelled question, changes nothing and returns false.
// Otherwise SpecHeight and SpecWeight take the answer's numbers where they fit a byte, and
// endurance, speed, blow strength, defence strength and leg blow strength follow from them where
// the results fit their sliders.
bool ApplyHeightWeightAnswer(PersonageForm& values, std::string_view answer);

// "~" after the player confirmed AverageSkillsQuestion: attack skill, defence skill,
// invulnerability and pain tolerance of the selected age class and sex (for children by the
// age box's years).
void ApplyAverageSkills(PersonageForm& values);

}  // namespace tv
