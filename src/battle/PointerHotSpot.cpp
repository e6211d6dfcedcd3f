#include "battle/PointerHotSpot.h"

#include <cstdint>

namespace tv {

namespace {

constexpr std::size_t HeaderSize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::uint16_t CursorType = 2;

std::uint16_t word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

HotSpot PointerHotSpot(std::string_view file, Long width, Long height) {
  const HotSpot centre{width / 2, height / 2};
  if (file.size() < HeaderSize + EntrySize) return centre;
  if (word(file, 0) != 0 || word(file, 2) != CursorType || word(file, 4) == 0) return centre;
  // A cursor's directory entry keeps its hot spot where an icon's keeps planes and bit count.
  const HotSpot own{word(file, HeaderSize + 4), word(file, HeaderSize + 6)};
  if (own.x >= width || own.y >= height) return centre;
  return own;
}

}  // namespace tv
