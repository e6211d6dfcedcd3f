#include "core/Numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace tv {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// strtod follows the process's numeric locale, which the window toolkit sets from the desktop; a
// Russian desktop would read "73.5" as 73. The game's numbers always use a point.
double parseWithPoint(const std::string& number) {
  static const locale_t pointLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return pointLocale ? strtod_l(number.c_str(), nullptr, pointLocale)
                     : strtod(number.c_str(), nullptr);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;

  // Collect the longest prefix that still reads as a number, then let strtod convert exactly
  // that prefix: strtod alone would also accept "inf", "nan" and hexadecimal forms.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) {
    number += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && isDigit(text[i])) {
      number += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return 0.0;

  // An exponent counts only when at least one digit follows it ("12e" is 12).
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) exponent += text[j++];
      number += exponent;
    }
  }
  return parseWithPoint(number);
}

std::string IntText(double x) {
  if (std::isnan(x)) return "0";
  // 2^62: exactly representable, so the clamp itself cannot overflow the conversion.
  constexpr double limit = 4611686018427387904.0;
  return std::to_string(static_cast<std::int64_t>(std::clamp(IntFloor(x), -limit, limit)));
}

std::string CountWithNoun(std::int64_t n, std::string_view one, std::string_view few,
                          std::string_view many) {
  // The last two digits decide, and 11 to 14 take the many form whatever their last digit.
  const std::int64_t lastTwo = (n < 0 ? -(n % 100) : n % 100);
  const std::int64_t last = lastTwo % 10;
  std::string_view noun = many;
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) {
      noun = one;
    } else if (last >= 2 && last <= 4) {
      noun = few;
    }
  }
  return std::to_string(n) + " " + std::string(noun);
}

std::string YearsText(std::int64_t n) {
  return CountWithNoun(n, "год", "года", "лет");
}

}  // namespace tv
