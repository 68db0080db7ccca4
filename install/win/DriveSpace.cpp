// DriveSpace.cpp — free bytes available to the caller and total bytes of a drive.
#include "install/win/DriveSpace.h"

#include <windows.h>

#include "common/win/WinText.h"

namespace zi {

DriveBytes QueryDriveSpace(const String& root) {
  ULARGE_INTEGER freeToCaller{}, total{};
  if (!GetDiskFreeSpaceExW(root.empty() ? nullptr : W(root), &freeToCaller, &total, nullptr)) return {};
  return {static_cast<std::int64_t>(total.QuadPart), static_cast<std::int64_t>(freeToCaller.QuadPart)};
}

}  // namespace zi
