// DosTime.h — file times as the DOS date and time fields of ZIP headers (local time, 2-second steps).
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/core/FileStamp.h"

namespace zi::zip {

struct DosDateTime {
  std::uint16_t time = 0;
  std::uint16_t date = 0;
};

// Times before 1980, which DOS fields cannot hold, become 1980-01-01 00:00.
DosDateTime ToDosDateTime(std::filesystem::file_time_type fileTime);
// The DOS time as the time stamp an extracted file is given.
StoredTime FromDosDateTime(DosDateTime dos);

}  // namespace zi::zip
