/*
 * Holds the table that ties each slider to its range, texts and fighter field, with the lookup,
 * range test and label text that work on its rows. Code that walks SliderRows can copy values
 * between a fighter and the editor through Get and Set without knowing the fields.
 */
#include "editor/SliderRows.h"

#include <type_traits>

namespace tv {

namespace {

// The member pointer is a template argument, so each field gets a plain function whose address
// fits SliderRow::Get.
template <auto Field>
Long get(const Fighter& f) {
  return f.*Field;
}

// The leg blow strength is a byte; the slider's range keeps it inside one.
template <auto Field>
void set(Fighter& f, Long value) {
  // f.*Field is an lvalue, so decltype yields a reference that must be stripped to name the
  // field's type. The cast narrows without a check: callers must pass a value already in range.
  f.*Field = static_cast<std::remove_reference_t<decltype(f.*Field)>>(value);
}

// The shield and leg rows share their hint: both are estimated from mass over height.
constexpr const char* MassOverHeightHint =
    "делим массу в килограммах на рост в дециметрах... хотя, толстые кости и жир по разному "
    "защищают";
}  // namespace

// A row's position is not its index: the fourth row has index 15, so find rows through Index. Each
// Index must be unique and below SliderSlots, since it also selects the Customizer slot. Keep
// SliderRowCount equal to the number of rows; with too few initialisers the array would end in
// rows of null pointers.
const std::array<SliderRow, SliderRowCount> SliderRows = {{
    {HitsSlider, "Общая выносливость:",
     "Количество повреждений, наносимых персонажу перед тем, как он окажется небоеспособен", 2, 50,
     ValueLabelKind::Value, "ориентировочно - масса тела, делённая на 4, плюс несколько баллов",
     "BaseHits", get<&Fighter::BaseHits>, set<&Fighter::BaseHits>},
    {VelocitySlider, "Общая скорость:", "Средняя скорость выполнения персонажем различных действий",
     3, 12, ValueLabelKind::ValuePlusOne,
     "в среднем м/с на стометровке... а точнее будет по частоте махания кулаками", "BaseVelocity",
     get<&Fighter::BaseVelocity>, set<&Fighter::BaseVelocity>},
    {AttackSlider,
     "Сила удара:", "Сила удара определяет потенциал наносимых противнику повреждений", 1, 12,
     ValueLabelKind::Value, "как сила защиты + кто как прокачается", "BaseAttack",
     get<&Fighter::BaseAttack>, set<&Fighter::BaseAttack>},
    {AttackLegSlider,
     "Сила удара ногой:", "Определяет потенциал наносимых противнику повреждений ногой", 1, 20,
     ValueLabelKind::Value, MassOverHeightHint, "BaseAttackLeg", get<&Fighter::BaseAttackLeg>,
     set<&Fighter::BaseAttackLeg>},
    {ShieldSlider,
     "Сила защиты:", "Телосложение персонажа, способность выдерживать даже удачные удары", 1, 10,
     ValueLabelKind::Value, MassOverHeightHint, "BaseShield", get<&Fighter::BaseShield>,
     set<&Fighter::BaseShield>},
    {IntuitionSlider,
     "Боевая интуиция:", "Интуиция помогает предвидеть неожиданности и лучше на них реагировать", 0,
     4, ValueLabelKind::Value, "похоже, что у большинства около 1 :)", "BaseIntuition",
     get<&Fighter::BaseIntuition>, set<&Fighter::BaseIntuition>},
    {MotionAccelSlider,
     "Резкость перемещения:", "Способность ускоренно менять положение (например, разворачиваться)",
     0, 4, ValueLabelKind::Value, "будем считать, что обычно 1-2...", "BaseMotionAccel",
     get<&Fighter::BaseMotionAccel>, set<&Fighter::BaseMotionAccel>},
    {KickSlider, "Умение нападения:",
     "Умение нападения с учётом всех факторов, не обозначенных в симуляторе (восприятие, "
     "скорость, размеры, опыт...)",
     10, 99, ValueLabelKind::Percent, "", "BaseKick", get<&Fighter::BaseKick>,
     set<&Fighter::BaseKick>},
    {DefenceSlider, "Умение защиты:",
     "Умение защиты с учётом всех факторов, не обозначенных в симуляторе (физические данные, "
     "реакция и восприятие...)",
     0, 95, ValueLabelKind::Percent, "", "BaseDefence", get<&Fighter::BaseDefence>,
     set<&Fighter::BaseDefence>},
    {CriticalSlider,
     "Неуязвимость:", "Способность мышечной системы стабильно обеспечивать силу защиты", 0, 90,
     ValueLabelKind::Percent, "", "BaseCritical", get<&Fighter::BaseCritical>,
     set<&Fighter::BaseCritical>},
    {DangerDamageSlider, "Терпеливость:",
     "Способность переносить боль, не отвлекаясь от боевой задачи", 10, 90, ValueLabelKind::Percent,
     "", "DangerDamage", get<&Fighter::DangerDamage>, set<&Fighter::DangerDamage>},
    {NeatnessSlider,
     "Аккуратность:", "Большая аккуратность уменьшает вероятность повредить самого себя", 5, 95,
     ValueLabelKind::Percent, "", "BaseNeatness", get<&Fighter::BaseNeatness>,
     set<&Fighter::BaseNeatness>},
}};

// The pointer leads into the constant table, so it stays valid and must not be deleted. Were two
// rows to share an index, the first would win.
const SliderRow* FindSliderRow(int index) {
  for (const SliderRow& row : SliderRows) {
    if (row.Index == index) return &row;
  }
  return nullptr;
}

// Both ends belong to the range: for the speed row 3 and 12 pass, 12.5 does not. Taking a double
// lets callers test a wide or fractional number before they narrow it to int.
bool InSliderRange(const SliderRow& row, double value) {
  // Written so that NaN is outside every range.
  return value >= row.Min && value <= row.Max;
}

std::string ValueLabelText(const SliderRow& row, int value) {
  // There is no default case, so a compiler can warn when a new kind is not handled; Value leaves
  // the switch for the plain number below.
  switch (row.Label) {
    case ValueLabelKind::ValuePlusOne:
      return std::to_string(value + 1);
    case ValueLabelKind::Percent:
      return std::to_string(value) + "%";
    case ValueLabelKind::Value:
      break;
  }
  return std::to_string(value);
}

}  // namespace tv
