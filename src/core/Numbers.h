#pragma once
// The game's rounding words and small numeric helpers, in one place so every rule rounds alike.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/Types.h"

namespace tv {

// "rounded half to even": conversions of a number to a whole number. The bits of std::nearbyint
// in the default rounding mode, without its library call (several on every blow): below 2^52,
// adding 2^52 leaves no bit for a fraction, so the addition itself rounds to the nearest whole
// number, halves to even (2^52 is even), and taking 2^52 away again is exact; from 2^52 on every
// number is whole already. The sign is put back, so that -0.3 still gives -0; a NaN comes back
// quiet, as from nearbyint.
inline double RoundHalfEven(double x) {
  constexpr double noFractionFrom = 0x1p52;
  const double a = std::fabs(x);
  if (a >= noFractionFrom) return x;
  if (a != a) return x + x;
  return std::copysign((a + noFractionFrom) - noFractionFrom, x);
}
// The same number to the last bit (a NaN equals itself, 0 and -0 differ): what a shortcut must
// find unchanged before it may skip working something out again.
inline bool SameBits(double x, double y) {
  return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
}
// "Int" and "floor": round down.
inline double IntFloor(double x) {
  return std::floor(x);
}
// "Int(x + 0.5)": halves up.
inline double RoundHalfUp(double x) {
  return std::floor(x + 0.5);
}

// Int(x) written as a whole number, as the labels and reports show hits, speed and fitness. A
// value read from a damaged file stays within the range of a 64-bit number; NaN reads as 0.
std::string IntText(double x);

// MinOf (a, b) returns a when a < b, else b; MaxOf (a, b) returns a when a > b, else b. Both
// return the chosen argument unchanged.
template <typename T>
T MinOf(T a, T b) {
  return a < b ? a : b;
}
template <typename T>
T MaxOf(T a, T b) {
  return a > b ? a : b;
}

// A double as a Long without undefined behaviour: NaN gives 0, out-of-range values the nearest
// limit.
inline Long clampToLong(double x) {
  if (std::isnan(x)) return 0;
  constexpr double lo = std::numeric_limits<Long>::min();
  constexpr double hi = std::numeric_limits<Long>::max();
  return static_cast<Long>(std::clamp(x, lo, hi));
}

// A wide whole number as a Long, out-of-range values at the nearest limit.
inline Long holdInLong(std::int64_t v) {
  return static_cast<Long>(std::clamp<std::int64_t>(v, std::numeric_limits<Long>::min(),
                                                    std::numeric_limits<Long>::max()));
}

// Action points and debts are small; a sum that would leave the Long range stays at its limit.
inline Long addClamped(Long a, Long b) {
  return holdInLong(std::int64_t{a} + b);
}

// A count with the form of its noun that Russian takes after it: "1 год", "3 года", "11 лет",
// "21 год", "24 года", "25 лет". The one helper every count of years goes through.
std::string CountWithNoun(std::int64_t n, std::string_view one, std::string_view few,
                          std::string_view many);
std::string YearsText(std::int64_t n);

// The leading number of a text, as far as it parses (optional blanks, sign, digits, a decimal
// point, an exponent); 0 when the text does not start with a number.
double LeadingNumber(std::string_view text);

}  // namespace tv
