// ExecutableResources.h — the resource updates a compile makes to the installer runtime's copy.
#pragma once

#include "builder/core/VersionStamp.h"

namespace zi {

inline constexpr unsigned kReplacedIconId = 1;
inline constexpr unsigned kReplacedIconLanguage = 0;

class ExecutableResources {
 public:
  virtual ~ExecutableResources() = default;
  // Writes outputFile (exeFile itself when it is the same name): exeFile with the RT_RCDATA
  // resource name holding the bundle, a ZIP archive of every item of bundleFolder in name order,
  // each with the same fixed time, written straight into the image; every other resource is kept.
  // False when the update was refused; throws FileError, naming the file, when a file fails.
  // Either way no outputFile is left and exeFile is as it was.
  virtual bool AddSupportBundle(const String& exeFile, const String& bundleFolder, const String& name,
                                const String& outputFile) = 0;
  // A file that a bundle is going to hold: its sums may be taken ahead, on another thread.
  virtual void ExpectBundled(const String&) {}
  // Writes the icon file's first image as icon image 1 of exeFile; false when
  // the icon cannot be read or the update was refused.
  virtual bool ReplaceExeIcon(const String& iconFile, const String& exeFile) = 0;
  // Replaces exeFile's version information with the stamp's; false when the update was refused.
  virtual bool StampVersion(const String& exeFile, const VersionStamp& stamp) = 0;
};

}  // namespace zi
