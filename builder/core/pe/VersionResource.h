// VersionResource.h — the bytes of a VS_VERSIONINFO resource, as GetFileVersionInfo reads them.
#pragma once

#include <cstdint>
#include <string>

#include "builder/core/VersionStamp.h"

namespace zi {

inline constexpr std::uint16_t kRtVersion = 16;
inline constexpr std::uint16_t kVersionResourceId = 1;
inline constexpr std::uint16_t kVersionLanguage = 0x0409;  // the string table below is US English, UTF-16

std::string VersionResourceBytes(const VersionStamp& stamp);

}  // namespace zi
