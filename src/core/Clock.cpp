#include "core/Clock.h"

#include <array>
#include <clocale>
#include <ctime>

namespace tv {

namespace {

std::string formatNow(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 64> buffer{};
  const std::size_t n = std::strftime(buffer.data(), buffer.size(), format, &local);
  return std::string(buffer.data(), n);
}

}  // namespace

std::string SystemClock::ShortDateText() {
  // %x follows LC_TIME, so a Russian desktop gets "17.12.2026". The C locale's two-digit year
  // is widened to four digits, as a short date with a century is what players expect.
  const std::string locale = std::setlocale(LC_TIME, nullptr) ? std::setlocale(LC_TIME, nullptr) : "C";
  if (locale == "C" || locale == "POSIX") return formatNow("%m/%d/%Y");
  return formatNow("%x");
}

std::string SystemClock::TimeText() { return formatNow("%H:%M:%S"); }

}  // namespace tv
