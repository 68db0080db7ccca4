// ArchiveTimes.h — conversions between the time forms archives store (RAR and ZIP alike): MS-DOS,
// Unix and Windows FILETIME.
#pragma once

#include <cstdint>

namespace zi {

// MS-DOS times (time in the low 16 bits, date in the high) are local times; a FILETIME of 0 is
// a time not stored.
std::uint64_t DosTimeToFileTime(std::uint32_t dosTime);
std::uint64_t UnixTimeToFileTime(std::int64_t seconds);
std::uint32_t FileTimeToDosTime(std::uint64_t fileTime);

}  // namespace zi
