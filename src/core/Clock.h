#pragma once
// Date and time texts as the system writes them; the log and snapshot names are built from
// them. Tests put in a fixed clock.
#include <ctime>
#include <string>

namespace tv {

class Clock {
 public:
  virtual ~Clock() = default;
  // The system's short-date text of today, e.g. "17.12.2026" or "12/17/2026".
  virtual std::string ShortDateText() = 0;
  // The system's time text of now, e.g. "9:57:43".
  virtual std::string TimeText() = 0;
};

// The real clock, in the user's locale.
class SystemClock : public Clock {
 public:
  std::string ShortDateText() override;
  std::string TimeText() override;
};

// The time text of a moment as the game writes it: the hour without a leading zero, minutes and
// seconds with two digits ("9:57:43").
std::string TimeTextOf(const std::tm& local);

}  // namespace tv
