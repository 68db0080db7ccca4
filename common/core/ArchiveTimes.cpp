// ArchiveTimes.cpp — MS-DOS times are local times, read and written in this machine's time zone as
// every archiver does; Unix times and FILETIMEs are UTC.
#include "common/core/ArchiveTimes.h"

#include <ctime>

#include "common/core/LocalTime.h"

namespace zi {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01
constexpr int kDosFirstYear = 1980 - 1900;                           // years as std::tm counts them
constexpr int kDosLastYear = 2107 - 1900;

}  // namespace

std::uint64_t UnixTimeToFileTime(std::int64_t seconds) {
  const std::int64_t since1601 = seconds + kUnixEpochInFileTimeSeconds;
  return since1601 < 0 ? 0 : static_cast<std::uint64_t>(since1601) * kTicksPerSecond;
}

std::uint64_t DosTimeToFileTime(std::uint32_t dosTime) {
  if (dosTime == 0) return 0;
  std::tm t{};
  t.tm_year = static_cast<int>(dosTime >> 25) + kDosFirstYear;
  t.tm_mon = static_cast<int>((dosTime >> 21) & 0x0F) - 1;
  t.tm_mday = static_cast<int>((dosTime >> 16) & 0x1F);
  t.tm_hour = static_cast<int>((dosTime >> 11) & 0x1F);
  t.tm_min = static_cast<int>((dosTime >> 5) & 0x3F);
  t.tm_sec = static_cast<int>(dosTime & 0x1F) * 2;
  t.tm_isdst = -1;  // whatever daylight saving time says on that day
  if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1) return 0;
  const std::time_t seconds = std::mktime(&t);
  return seconds == static_cast<std::time_t>(-1) ? 0 : UnixTimeToFileTime(seconds);
}

std::uint32_t FileTimeToDosTime(std::uint64_t fileTime) {
  const auto seconds = static_cast<std::int64_t>(fileTime / kTicksPerSecond) - kUnixEpochInFileTimeSeconds;
  if (seconds < 0) return 0;
  const std::tm t = ToLocalTime(static_cast<std::time_t>(seconds));
  if (t.tm_year < kDosFirstYear || t.tm_year > kDosLastYear) return 0;  // outside what MS-DOS times can hold
  const auto field = [](int value, int shift) { return static_cast<std::uint32_t>(value) << shift; };
  return field(t.tm_year - kDosFirstYear, 25) | field(t.tm_mon + 1, 21) | field(t.tm_mday, 16) |
         field(t.tm_hour, 11) | field(t.tm_min, 5) | field(t.tm_sec / 2, 0);
}

}  // namespace zi
