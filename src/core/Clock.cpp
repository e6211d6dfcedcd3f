#include "core/Clock.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <ctime>

namespace tv {

namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string formatNow(const char* format) {
  const std::tm local = localNow();
  std::array<char, 64> buffer{};
  const std::size_t n = std::strftime(buffer.data(), buffer.size(), format, &local);
  return std::string(buffer.data(), n);
}

}  // namespace

std::string SystemClock::ShortDateText() {
  // %x follows LC_TIME, so a Russian desktop gets "17.12.2026". The C locale's two-digit year
  // (also of its UTF-8 variant "C.UTF-8") is widened to four digits, as a short date with a
  // century is what players expect.
  const std::string locale =
      std::setlocale(LC_TIME, nullptr) ? std::setlocale(LC_TIME, nullptr) : "C";
  const bool plainC = locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
  if (plainC) return formatNow("%m/%d/%Y");
  return formatNow("%x");
}

// The hour has no leading zero, as a Russian desktop writes the time, so 9:57:43 stamps the log
// names as 95743; strftime has no portable unpadded hour.
std::string TimeTextOf(const std::tm& local) {
  std::array<char, 32> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), "%d:%02d:%02d", local.tm_hour,
                              local.tm_min, local.tm_sec);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

std::string SystemClock::TimeText() {
  return TimeTextOf(localNow());
}

}  // namespace tv
