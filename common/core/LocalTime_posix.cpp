// LocalTime_posix.cpp — the native local time: localtime_r.
#include "common/core/LocalTime.h"

namespace zi {

std::tm ToLocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

}  // namespace zi
