// LocalTime.h — a calendar time in the system's local time zone, safe to call from any thread.
#pragma once

#include <ctime>

namespace zi {

std::tm ToLocalTime(std::time_t time);

}  // namespace zi
