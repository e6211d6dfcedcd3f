#pragma once
// Readable failure messages for the editor's values: every control by name.
#include <ostream>

#include "editor/PersonageForm.h"

namespace tv {

inline void PrintTo(const PersonageForm& v, std::ostream* os) {
  *os << "{name \"" << v.NameText << "\", sex " << v.SexIndex << ", age " << v.AgeIndex
      << ", age box \"" << v.AgeText << "\", dress " << v.DressIndex << ", sliders";
  for (const SliderRow& row : SliderRows) *os << " " << row.Index << ":" << v.Customizer[row.Index];
  *os << ", size " << int(v.SpecHeight) << "-" << int(v.SpecWeight) << "}";
}

}  // namespace tv
