#include "fight/Narration.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <string>
#include <system_error>

namespace tv {

std::string VoiceFolder(const Game& g, Long n) {
  const Fighter& f = g.F(n);
  const bool adult = f.Age == 1;
  const bool female = f.Sex == 1;
  const char* folder = adult ? (female ? "Sounds/woman/" : "Sounds/man/")
                             : (female ? "Sounds/girl/" : "Sounds/boy/");
  return g.Files.programPath(folder).string();
}

namespace {

std::string decimalSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv && conv->decimal_point && conv->decimal_point[0] != '\0') return conv->decimal_point;
  return ".";
}

// Finite doubles have at most 309 whole digits; callers ask for at most 40 decimals. Correctly
// rounded like printf's "%.*f", without its locale.
std::string printFixed(double value, int decimals) {
  std::array<char, 400> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

}  // namespace

std::string FormatAmount(double value) {
  return FormatAmount(value, decimalSeparator());
}

std::string FormatAmount(double value, const std::string& separator) {
  if (!std::isfinite(value)) return printFixed(value, 0);
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);

  // Fifteen significant digits in fixed notation: the decimal form the halves are judged on, so
  // that 1.45 (stored a hair below) still counts as a half.
  const int exponent = magnitude > 0 ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  const int decimals = std::clamp(14 - exponent, 2, 40);
  const std::string fixed = printFixed(magnitude, decimals);
  const std::size_t point = fixed.find('.');

  // Whole digits followed by the tenths digit, rounded half away from zero on the hundredths.
  std::string digits = fixed.substr(0, point) + fixed[point + 1];
  if (fixed[point + 2] >= '5') {
    std::size_t i = digits.size();
    while (i > 0) {
      --i;
      if (digits[i] == '9') {
        digits[i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
      } else {
        ++digits[i];
        break;
      }
    }
  }
  std::string whole = digits.substr(0, digits.size() - 1);
  const char tenths = digits.back();
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));

  // "#.#": no zero before the separator, no zero tenths after it; then the zeros are put back.
  const std::string& sep = separator;
  const bool zero = whole.empty() && tenths == '0';
  std::string text = (negative && !zero ? "-" : "") + whole + sep;
  if (tenths != '0') text += tenths;
  if (text.rfind(sep, 0) == 0) text = "0" + text;
  if (text.size() >= sep.size() && text.compare(text.size() - sep.size(), sep.size(), sep) == 0)
    text += "0";
  return text;
}

std::string FormatWholeAmount(double value) {
  return printFixed(std::floor(value + 0.5), 0);
}

}  // namespace tv
