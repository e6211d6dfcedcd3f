#pragma once
// The sprite frame a fighter is drawn with: six facings, the standing and lying poses, the
// child's clothes (dress code 0) and the three adult ones, both sexes.
#include "core/Types.h"

namespace tv {

inline constexpr Long FrameIndex(Long direction, Long status, Long dress, Long sex) {
  return direction + 6 * status + 24 * dress + 96 * sex;
}

}  // namespace tv
