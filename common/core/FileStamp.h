// FileStamp.h — the times and attributes that an extracted file or folder is given back.
#pragma once

#include <cstdint>
#include <optional>

namespace zi {

// A stored time as Windows counts it (FILETIME: 100-ns ticks since 1601-01-01 UTC, 0 when
// the time is not stored), with the nanoseconds below one tick where the source has them.
struct StoredTime {
  std::uint64_t ticks = 0;
  std::uint32_t nanoseconds = 0;  // 0 to 99

  bool IsStored() const { return ticks != 0; }
};

inline constexpr std::uint32_t kAttributeReadOnly = 0x01;
inline constexpr std::uint32_t kAttributeHidden = 0x02;
inline constexpr std::uint32_t kAttributeSystem = 0x04;
inline constexpr std::uint32_t kAttributeArchive = 0x20;

struct FileStamp {
  StoredTime modified, created, accessed;
  // Windows attributes (the kAttribute* values); nothing leaves them as they are.
  std::optional<std::uint32_t> attributes;
  // Unix permission bits (0777), where the source was made on Unix.
  std::optional<std::uint32_t> mode;
};

}  // namespace zi
