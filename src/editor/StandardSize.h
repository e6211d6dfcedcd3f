#pragma once
// Average height (cm) and weight (kg) of a person of a given age class, sex and age.
#include "core/Types.h"

namespace tv {

Byte StandardHeight(Long age, Long sex, Byte years);
Byte StandardWeight(Long age, Long sex, Byte years);

}  // namespace tv
