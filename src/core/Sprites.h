#pragma once
// Sprite frames of the fighters and the per-pixel masks that make hit testing exact.
// They sit here, below the battle screen that draws the frames, because the game holds the masks
// (Game::Masks) and the rules read them: the player's input (control/) finds the fighter under
// a pixel, and the personage form (editor/) picks its frame.
#include <cstdint>
#include <vector>

#include "core/Types.h"

namespace tv {

class Game;
struct Fighter;

inline constexpr Long FrameCount = 192;
inline constexpr Long SpriteWidth = 48;
inline constexpr Long SpriteHeight = 96;
inline constexpr Long SpriteHalfHeight = 48;

// Direction + 6 x Status + 24 x Dress + 96 x Sex.
Long FrameIndex(Long sex, Long dress, Long status, Long direction);
// The frame a fighter is drawn with, or -1 when its fields (from a damaged file) name none.
Long FrameOf(const Fighter& f);

// For every frame 96 rows of 48 bytes, 1 where the figure is and 0 where the background shows
// through. Empty until the pictures are loaded; a frame never loaded stays all zero.
class SpriteMasks {
 public:
  bool empty() const { return m_bytes.empty(); }
  // 1 when the pixel (row 0..95, column 0..47) of the frame belongs to the figure.
  bool at(Long frame, Long row, Long column) const;
  // Fills the upper (rows 0..47) or lower (48..95) half of a frame from 32-bit ARGB pixels of a
  // 48 x 48 picture, `stride` pixels per row. A pixel is figure when it is not fully transparent
  // and not pure black, exactly as when the picture is painted on a black box and read back.
  void setHalf(Long frame, bool lower, const std::uint32_t* argb, int width, int height,
               int stride);
  void clear() { m_bytes.clear(); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

struct HitTest {
  Long row = 0;            // 0 when no fighter is drawn at the pixel
  bool rightSide = false;  // more than 24 pixels right of the sprite's left edge
  bool operator==(const HitTest&) const = default;
};

// The fighter drawn at a pixel of the battle screen: nearer screen rows first, and within a row
// the lower table index first, wherever its mask is set. Fighters off the field are not found.
HitTest ObjectNumber(const Game& g, Long x, Long y);

}  // namespace tv
