// ExecutableResources.h — the resource updates a compile makes to the installer runtime's copy.
#pragma once

#include "builder/core/VersionStamp.h"

namespace zi {

inline constexpr char16_t kSupportResourceName[] = u"SUPPORTFILES";
inline constexpr unsigned kSupportResourceLanguage = 0x0800;  // neutral language, system default sublanguage
inline constexpr unsigned kReplacedIconId = 1;
inline constexpr unsigned kReplacedIconLanguage = 0;

class ExecutableResources {
 public:
  virtual ~ExecutableResources() = default;
  // Stores dataFile's bytes as the RT_RCDATA resource name of exeFile, keeping
  // every other resource; false when the update was refused.
  virtual bool AddSupportResource(const String& exeFile, const String& dataFile, const String& name) = 0;
  // Writes the icon file's first image as icon image 1 of exeFile; false when
  // the icon cannot be read or the update was refused.
  virtual bool ReplaceExeIcon(const String& iconFile, const String& exeFile) = 0;
  // Replaces exeFile's version information with the stamp's; false when the update was refused.
  virtual bool StampVersion(const String& exeFile, const VersionStamp& stamp) = 0;
};

}  // namespace zi
