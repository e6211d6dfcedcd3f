/*
 * Returns the same date and time texts on each call until a test changes the fields, so expected
 * output can be exact.
 */
#pragma once
#include <string>

#include "core/Clock.h"

namespace tv::test {

class FixedClock : public Clock {
 public:
  FixedClock(std::string date = "17.12.2026", std::string time = "9:57:43")
      : date(std::move(date)), time(std::move(time)) {}
  std::string ShortDateText() override { return date; }
  std::string TimeText() override { return time; }
  std::string date;
  std::string time;
};

}  // namespace tv::test
