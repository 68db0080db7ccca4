// DosTime.cpp — converting between file times and DOS date and time through the local time zone.
#include "common/core/zip/DosTime.h"

#include <chrono>
#include <ctime>

#include "common/core/LocalTime.h"

namespace zi::zip {
namespace {

constexpr DosDateTime kEarliest{0, (0 << 9) | (1 << 5) | 1};

}  // namespace

DosDateTime ToDosDateTime(std::filesystem::file_time_type fileTime) {
  const auto system = std::filesystem::file_time_type::clock::to_sys(fileTime);
  const std::tm t = ToLocalTime(std::chrono::system_clock::to_time_t(system));
  if (t.tm_year < 80) return kEarliest;
  return {static_cast<std::uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2)),
          static_cast<std::uint16_t>(((t.tm_year - 80) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday)};
}

StoredTime FromDosDateTime(DosDateTime dos) {
  constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  std::tm t{};
  t.tm_year = (dos.date >> 9) + 80;
  t.tm_mon = ((dos.date >> 5) & 0x0F) - 1;
  t.tm_mday = dos.date & 0x1F;
  t.tm_hour = dos.time >> 11;
  t.tm_min = (dos.time >> 5) & 0x3F;
  t.tm_sec = (dos.time & 0x1F) * 2;
  t.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&t);
  if (seconds == -1) return {};
  return {static_cast<std::uint64_t>((static_cast<std::int64_t>(seconds) + kUnixEpochSeconds) * kTicksPerSecond), 0};
}

}  // namespace zi::zip
