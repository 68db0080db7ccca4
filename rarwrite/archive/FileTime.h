// FileTime.h — a file's modification time to the nanosecond, and as the FILETIME ticks Windows keeps.
#pragma once

#include <cstdint>

namespace zi::rarwrite {

struct FileTime {
  static constexpr std::int64_t kUnixEpochTicks = 116444736000000000;  // 1970 in 100 ns steps from 1601
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;

  std::int64_t unixSeconds = 0;
  std::uint32_t nanoseconds = 0;  // below 1,000,000,000

  // 0 before 1601.
  std::uint64_t Ticks() const {
    const std::int64_t ticks = unixSeconds * kTicksPerSecond + nanoseconds / 100 + kUnixEpochTicks;
    return ticks < 0 ? 0 : static_cast<std::uint64_t>(ticks);
  }
  bool operator==(const FileTime&) const = default;
};

}  // namespace zi::rarwrite
