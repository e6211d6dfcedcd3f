#include "core/Sprites.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/Game.h"
#include "core/Geometry.h"

namespace tv {

namespace {

constexpr std::size_t FrameBytes = static_cast<std::size_t>(SpriteHeight) * SpriteWidth;

bool validFrame(Long frame) {
  return frame >= 0 && frame < FrameCount;
}

}  // namespace

Long FrameIndex(Long sex, Long dress, Long status, Long direction) {
  return direction + 6 * status + 24 * dress + 96 * sex;
}

Long FrameOf(const Fighter& f) {
  // Each field is checked on its own: a wrong value of one could otherwise be made up by
  // another and land on a frame of somebody else (Status 2 is the next dress's standing frame).
  const bool drawable = (f.Status == Status::Fighting || f.Status == Status::Lying) &&
                        f.Dress >= 0 && f.Dress <= 3 && (f.Sex == 0 || f.Sex == 1) &&
                        f.Direction >= 0 && f.Direction < Direction::Count;
  return drawable ? FrameIndex(f.Sex, f.Dress, f.Status, f.Direction) : -1;
}

bool SpriteMasks::at(Long frame, Long row, Long column) const {
  if (m_bytes.empty() || !validFrame(frame) || row < 0 || row >= SpriteHeight || column < 0 ||
      column >= SpriteWidth) {
    return false;
  }
  return m_bytes[static_cast<std::size_t>(frame) * FrameBytes +
                 static_cast<std::size_t>(row) * SpriteWidth + static_cast<std::size_t>(column)] !=
         0;
}

void SpriteMasks::setHalf(Long frame, bool lower, const std::uint32_t* argb, int width, int height,
                          int stride) {
  if (!validFrame(frame)) return;
  if (m_bytes.empty()) m_bytes.assign(static_cast<std::size_t>(FrameCount) * FrameBytes, 0);
  std::uint8_t* half = m_bytes.data() + static_cast<std::size_t>(frame) * FrameBytes +
                       (lower ? static_cast<std::size_t>(SpriteHalfHeight) * SpriteWidth : 0);
  std::fill_n(half, static_cast<std::size_t>(SpriteHalfHeight) * SpriteWidth, 0);
  if (argb == nullptr) return;
  // The picture is painted at its natural size into the top-left corner of the half; whatever
  // it does not cover stays background.
  const int rows = std::clamp(height, 0, static_cast<int>(SpriteHalfHeight));
  const int columns = std::clamp(width, 0, static_cast<int>(SpriteWidth));
  for (int r = 0; r < rows; ++r) {
    const std::uint32_t* line = argb + static_cast<std::ptrdiff_t>(r) * stride;
    for (int c = 0; c < columns; ++c) {
      const std::uint32_t pixel = line[c];
      const bool opaque = (pixel >> 24) != 0;
      const bool black = (pixel & 0x00FFFFFFu) == 0;
      half[static_cast<std::size_t>(r) * SpriteWidth + static_cast<std::size_t>(c)] =
          opaque && !black ? 1 : 0;
    }
  }
}

HitTest ObjectNumber(const Game& g, Long x, Long y) {
  // The screen rows are searched from the nearest (Y = -18) to the farthest and, within a row,
  // by ascending index; the first opaque pixel wins. One pass that keeps the best (Y, index)
  // among all hits gives the same answer without a loop per screen row.
  HitTest best;
  Long bestY = MaxCellY + 1;
  if (g.Screen.Masks.empty()) return best;
  const Long count = std::clamp<Long>(g.FighterCount, 0, MaxFighters);
  const std::int64_t px = x, py = y;
  for (Long n = 1; n <= count; ++n) {
    const Fighter& f = g.F(n);
    if (!isTrue(f.OnField) || f.Y < MinCellY || f.Y >= bestY) continue;
    // X and Y come from files and may be any Long: the sprite's corner is computed wide.
    const WidePixel centre = CellCentreWide(f.X, f.Y);
    const std::int64_t left = centre.x - SpriteCentreX;
    const std::int64_t top = centre.y - SpriteCentreY;
    if (px < left || px >= left + SpriteWidth || py < top || py >= top + SpriteHeight) continue;
    const Long frame = FrameOf(f);
    if (frame < 0 ||
        !g.Screen.Masks.at(frame, static_cast<Long>(py - top), static_cast<Long>(px - left)))
      continue;
    best = {n, px > centre.x};
    bestY = f.Y;
  }
  return best;
}

}  // namespace tv
