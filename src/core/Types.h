#pragma once
// The numeric types of the game's records and files. Booleans of records are 16-bit with
// True = -1 and False = 0; any non-zero value read from a file counts as True.
#include <cstdint>

namespace tv {

using Long = std::int32_t;
using Integer = std::int16_t;
using Boolean = std::int16_t;
using Byte = std::uint8_t;

inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

inline constexpr Boolean toBoolean(bool value) {
  return value ? True : False;
}
inline constexpr bool isTrue(Boolean value) {
  return value != 0;
}

}  // namespace tv
