// PeExecutableResources.h — resource updates written straight into the PE file, the bundle streamed in.
//
// The Windows resource update functions hold every resource in memory several
// times and rewrite the image through a mapping; for a bundle of hundreds of
// megabytes that is most of a compile. This writer keeps the runtime's own
// resources, lays out a new resource section and writes the bundle's ZIP archive
// into it as the image is written, its stored files copied by the system while
// another thread sums them, without holding the bundle in memory.
#pragma once

#include <functional>

#include "builder/core/ExecutableResources.h"
#include "builder/core/pe/ResourceTable.h"
#include "builder/core/pe/SumsAhead.h"

namespace zi {

// A change to an image's resources, made to the table read from it.
using ResourceEdit = std::function<void(ResourceTable& table)>;

class PeExecutableResources : public ExecutableResources {
 public:
  bool AddSupportBundle(const String& exeFile, const String& bundleFolder, const String& name,
                        const String& outputFile) override;
  bool ReplaceExeIcon(const String& iconFile, const String& exeFile) override;
  bool StampVersion(const String& exeFile, const VersionStamp& stamp) override;
  void ExpectBundled(const String& file) override { sums_.Start(file); }

  // Stores dataFile's bytes as the RT_RCDATA resource name of exeFile, keeping every other
  // resource; false when the update was refused or a file failed.
  bool AddSupportResource(const String& exeFile, const String& dataFile, const String& name);

 private:
  // Edits the resources of exeFile and writes them, with the rest of it and its checksum, to
  // outputFile; false when exeFile is not a PE image or has no room for a section. Throws
  // FileError when a file cannot be read or written, and then leaves no outputFile.
  bool Update(const String& exeFile, const String& outputFile, const ResourceEdit& edit);
  // As Update; when outputFile is exeFile, through a scratch file that then takes its name.
  bool Rewrite(const String& exeFile, const String& outputFile, const ResourceEdit& edit);
  // As Rewrite into exeFile itself; false on any failure.
  bool UpdateInPlace(const String& exeFile, const ResourceEdit& edit);
  bool Set(const String& exeFile, const ResourceKey& key, ResourceData data);

  SumsAhead sums_;
};

}  // namespace zi
