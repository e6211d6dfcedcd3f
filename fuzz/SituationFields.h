#pragma once
// Where the fields of a fighter record lie in a situation file, and values from the ends of
// their ranges: what the situation fuzzer's own mutation and the odd seeds put into records.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/Types.h"

namespace tv::fuzz {

// Offsets within the 295-byte record.
constexpr std::array<std::size_t, 14> PersonageLongs = {32, 36, 40, 44, 48, 52, 56,
                                                        60, 64, 68, 72, 76, 80, 84};
constexpr std::size_t XField = 161, YField = 165;
constexpr std::array<std::size_t, 9> StateLongs = {169, 173, 257, 261, 267, 271, 275, 279, 289};
constexpr std::array<std::size_t, 10> Doubles = {177, 185, 193, 201, 209, 217, 225, 233, 241, 249};
constexpr std::array<std::size_t, 8> SmallFields = {88, 90, 92, 94, 95, 126, 283, 293};
// Offsets within the header.
constexpr std::size_t CurrentFighterField = 42, FighterCountField = 46;

constexpr Long LongMax = std::numeric_limits<Long>::max();
constexpr Long LongMin = std::numeric_limits<Long>::min();
constexpr std::array<Long, 18> OddLongs = {LongMin, LongMax, LongMin + 1, LongMax - 1, -1, 0, 1,
                                           2,       3,       4,           5,           6,  7, 40,
                                           1000,    -1000,   1 << 24,     -(1 << 24)};
inline const std::array<double, 10> OddDoubles = {std::numeric_limits<double>::quiet_NaN(),
                                                  std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity(),
                                                  std::numeric_limits<double>::max(),
                                                  -std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::denorm_min(),
                                                  -0.0,
                                                  1e10,
                                                  -1e10,
                                                  0.5};

// Writes a value at a byte position, little-endian as the file is.
template <typename T>
void put(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

}  // namespace tv::fuzz
