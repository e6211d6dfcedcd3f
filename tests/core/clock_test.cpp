// The system clock's texts, which the log lines and the log and snapshot names are made of.
#include "core/Clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <regex>
#include <string>

namespace tv {
namespace {

std::tm at(int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 17;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(SystemClock, TheTimeTextWritesTheHourWithoutALeadingZero) {
  EXPECT_EQ(TimeTextOf(at(9, 57, 43)), "9:57:43");
  EXPECT_EQ(TimeTextOf(at(0, 5, 7)), "0:05:07");
  EXPECT_EQ(TimeTextOf(at(23, 59, 59)), "23:59:59");
}

// The plain C locale writes a two-digit year; the game widens it, also for its UTF-8 variant,
// which is what a desktop without a language set runs in.
TEST(SystemClock, TheCLocalesShortDateHasAFourDigitYear) {
  const std::string saved = std::setlocale(LC_TIME, nullptr);
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    if (!std::setlocale(LC_TIME, locale)) continue;
    SystemClock clock;
    EXPECT_TRUE(std::regex_match(clock.ShortDateText(), std::regex(R"(\d\d/\d\d/\d{4})")))
        << locale << ": " << clock.ShortDateText();
  }
  std::setlocale(LC_TIME, saved.c_str());
}

}  // namespace
}  // namespace tv
