#pragma once
// The twelve characteristic rows of the personage editor, in screen order: what the form builds
// its caption labels Label1(i), sliders Customizer(i) and value labels Label2(i) from, and what
// ties each slider to its fighter field and personage file key.
#include <array>
#include <string>

#include "core/Fighter.h"

namespace tv {

// Indexes of the slider control array Customizer(1..15); 5, 6 and 7 carry no slider (Label1(7)
// is the caption of the dress list).
inline constexpr int SliderSlots = 16;
inline constexpr int HitsSlider = 1;
inline constexpr int VelocitySlider = 2;
inline constexpr int AttackSlider = 3;
inline constexpr int ShieldSlider = 4;
inline constexpr int DangerDamageSlider = 8;
inline constexpr int CriticalSlider = 9;
inline constexpr int DefenceSlider = 10;
inline constexpr int KickSlider = 11;
inline constexpr int MotionAccelSlider = 12;
inline constexpr int IntuitionSlider = 13;
inline constexpr int NeatnessSlider = 14;
inline constexpr int AttackLegSlider = 15;

// What the value label beside a slider shows: the value, the value + 1 (the speed row shows the
// action points per turn), or the value followed by "%".
enum class ValueLabelKind { Value, ValuePlusOne, Percent };

struct SliderRow {
  int Index;               // i of Customizer(i), Label1(i), Label2(i)
  const char* Caption;     // Label1(i)
  const char* CaptionTip;  // tooltip of Label1(i)
  int Min;
  int Max;
  ValueLabelKind Label;
  const char* ValueHint;  // tooltip of Label2(i); empty for the rows without one
  const char* Key;        // the Fighter field the slider edits, also its personage file key
  Long (*Get)(const Fighter&);
  void (*Set)(Fighter&, Long);
};

inline constexpr int SliderRowCount = 12;
extern const std::array<SliderRow, SliderRowCount> SliderRows;

// The row of slider i; nullptr for an index without a slider.
const SliderRow* FindSliderRow(int index);
bool InSliderRange(const SliderRow& row, double value);
// The text of the value label Label2(i) for a slider value ("7", "8" for the speed 7, "50%").
std::string ValueLabelText(const SliderRow& row, int value);

}  // namespace tv
