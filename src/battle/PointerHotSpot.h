#pragma once
// Where a pointer made from a picture file points. An icon has no hot spot of its own, so a
// pointer made from one points with its centre, where its picture is drawn around; a cursor file
// stores its hot spot, and that one is used.
#include <string_view>

#include "core/Types.h"

namespace tv {

struct HotSpot {
  Long x = 0;
  Long y = 0;
  bool operator==(const HotSpot&) const = default;
};

// The hot spot of the first picture of an icon or cursor file (its bytes), whose picture is
// width x height pixels. A cursor's own hot spot outside its picture, and any file that is
// neither, give the centre.
HotSpot PointerHotSpot(std::string_view file, Long width, Long height);

}  // namespace tv
