// LocalTime_win.cpp — the Windows local time: the C runtime's localtime_s.
#include "common/core/LocalTime.h"

namespace zi {

std::tm ToLocalTime(std::time_t time) {
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

}  // namespace zi
