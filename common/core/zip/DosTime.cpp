// DosTime.cpp — converting between file times and DOS date and time through the local time zone.
#include "common/core/zip/DosTime.h"

#include <chrono>
#include <ctime>

#include "common/core/ArchiveTimes.h"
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
  return {DosTimeToFileTime(dos.time | (std::uint32_t{dos.date} << 16)), 0};
}

}  // namespace zi::zip
