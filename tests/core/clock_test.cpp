// The system clock's texts, which the log lines and the log and snapshot names are made of.
#include "core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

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

}  // namespace
}  // namespace tv
