#include "editor/StandardSize.h"

#include "core/Numbers.h"

namespace tv {

namespace {

// Indexed by 2 x Age - Sex + 1: girl, boy, woman, man.
constexpr Long BaseHeight[4] = {138, 138, 164, 176};
constexpr Long BaseWeight[4] = {32, 32, 56, 66};
// Children aged 12 to 16.
constexpr Long GirlWeight[5] = {41, 48, 53, 55, 56};
constexpr Long BoyWeight[5] = {40, 49, 50, 55, 62};

// Age and sex come from records that a file may have filled with anything; any non-zero value
// counts as adult or female so the index stays inside the tables.
int personIndex(Long age, Long sex) {
  return 2 * (age != 0 ? 1 : 0) - (sex != 0 ? 1 : 0) + 1;
}

}  // namespace

Byte StandardHeight(Long age, Long sex, Byte years) {
  Long h = BaseHeight[personIndex(age, sex)];
  if (age == 0) {
    // Girls stop growing earlier than boys.
    const Long cap = sex == 1 ? 14 : 16;
    const Long a = MaxOf<Long>(5, MinOf<Long>(cap, years));
    h += 6 * (a - 10);
  }
  return static_cast<Byte>(MinOf<Long>(h, 255));
}

Byte StandardWeight(Long age, Long sex, Byte years) {
  Long w = BaseWeight[personIndex(age, sex)];
  if (age == 0) {
    const Long a = MaxOf<Long>(5, MinOf<Long>(16, years));
    if (a <= 11) {
      w -= 3 * (10 - a);
    } else {
      w = sex != 0 ? GirlWeight[a - 12] : BoyWeight[a - 12];
    }
  }
  return static_cast<Byte>(MinOf<Long>(w, 255));
}

}  // namespace tv
