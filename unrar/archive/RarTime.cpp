// RarTime.cpp — calendar arithmetic on the proleptic Gregorian calendar, all times taken as UTC.
#include "RarTime.h"

namespace zi::unrar {
namespace {

// Converts between Unix seconds, packed MS-DOS times and counts of 100 ns ticks since 1601. Both
// directions pass through whole days since 1970 plus the seconds within the day. The two day
// conversions are inverses that work in eras of 400 years, or 146097 days, with years starting in
// March. Zero is the result for a time that cannot be represented.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kUnixEpochInFileTimeSeconds = 11'644'473'600;  // 1601-01-01 to 1970-01-01

// Days since 1970-01-01 of a civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the previous year here, so the leap day falls at the year's end
  // and shifts no later month.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4, yoe 369 and doy 306, so doe is 135080 and 584388 + 135080 -
  // 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  // Division truncates toward zero, so negative days are biased first to round down and keep doe
  // within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

}  // namespace

std::uint64_t UnixTimeToFileTime(std::int64_t seconds) {
  const std::int64_t since1601 = seconds + kUnixEpochInFileTimeSeconds;
  return since1601 < 0 ? 0 : static_cast<std::uint64_t>(since1601) * kTicksPerSecond;
}

std::uint64_t DosTimeToFileTime(std::uint32_t dosTime) {
  if (dosTime == 0) return 0;
  const std::int64_t year = 1980 + (dosTime >> 25);
  const unsigned month = (dosTime >> 21) & 0x0F;
  const unsigned day = (dosTime >> 16) & 0x1F;
  const std::int64_t hour = (dosTime >> 11) & 0x1F;
  const std::int64_t minute = (dosTime >> 5) & 0x3F;
  const std::int64_t second = (dosTime & 0x1F) * 2;
  if (month < 1 || month > 12 || day < 1) return 0;
  const std::int64_t days = DaysFromCivil(year, month, day);
  return UnixTimeToFileTime(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::uint32_t FileTimeToDosTime(std::uint64_t fileTime) {
  const std::int64_t seconds = static_cast<std::int64_t>(fileTime / kTicksPerSecond) - kUnixEpochInFileTimeSeconds;
  // Rounds down before 1970 too: -1 second gives day -1 and a rest of 86399, never a negative
  // rest.
  const std::int64_t days = seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const std::int64_t rest = seconds - days * kSecondsPerDay;
  const Civil c = CivilFromDays(days);
  if (c.year < 1980 || c.year > 2107) return 0;  // outside what MS-DOS times can hold
  // Seconds are kept in steps of two, so an odd second is rounded down.
  return static_cast<std::uint32_t>((c.year - 1980) << 25 | std::int64_t{c.month} << 21 | std::int64_t{c.day} << 16 |
                                    (rest / 3600) << 11 | ((rest / 60) % 60) << 5 | (rest % 60) / 2);
}

}  // namespace zi::unrar
