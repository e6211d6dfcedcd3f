#pragma once
// Sprite masks painted from a rule, the way the picture loader fills them from the sprite
// files, for tests and benchmarks that need fighters to be hit by the pointer.
#include <cstdint>
#include <vector>

#include "core/Sprites.h"

namespace tv::test {

inline constexpr std::uint32_t FigurePixel = 0xFF80A040u;  // opaque, coloured
inline constexpr std::uint32_t ClearPixel = 0x00000000u;   // fully transparent

// Paints both halves of a frame: `figure(row 0..95, column 0..47)` tells where the figure is.
template <class Figure>
void PaintMask(SpriteMasks& masks, Long frame, Figure figure) {
  for (const bool lower : {false, true}) {
    std::vector<std::uint32_t> pixels(SpriteWidth * SpriteHalfHeight);
    for (Long r = 0; r < SpriteHalfHeight; ++r) {
      for (Long c = 0; c < SpriteWidth; ++c) {
        pixels[static_cast<std::size_t>(r * SpriteWidth + c)] =
            figure(r + (lower ? SpriteHalfHeight : 0), c) ? FigurePixel : ClearPixel;
      }
    }
    masks.setHalf(frame, lower, pixels.data(), SpriteWidth, SpriteHalfHeight, SpriteWidth);
  }
}

// Every frame a solid block: a fighter is hit anywhere inside its 48 x 96 rectangle.
inline void PaintAllMasksSolid(SpriteMasks& masks) {
  for (Long frame = 0; frame < FrameCount; ++frame)
    PaintMask(masks, frame, [](Long, Long) { return true; });
}

}  // namespace tv::test
