// PeExecutableResources.h — resource updates written straight into the PE file, the bundle streamed from disk.
//
// The Windows resource update functions hold every resource in memory several
// times and rewrite the image through a mapping; for a bundle of hundreds of
// megabytes that is most of a compile. This writer keeps the runtime's own
// resources, lays out a new resource section and copies the bundle into it in
// one pass, without holding it in memory.
#pragma once

#include <functional>

#include "builder/core/ExecutableResources.h"
#include "builder/core/pe/ResourceTable.h"

namespace zi {

// A change to an image's resources, made to the table read from it.
using ResourceEdit = std::function<void(ResourceTable& table)>;

class PeExecutableResources : public ExecutableResources {
 public:
  bool AddSupportResource(const String& exeFile, const String& dataFile, const String& name) override;
  bool ReplaceExeIcon(const String& iconFile, const String& exeFile) override;
  bool StampVersion(const String& exeFile, const VersionStamp& stamp) override;

 private:
  // Edits the resources of exeFile and writes it anew with its checksum; false when exeFile
  // is not a PE image, has no room for a section, or cannot be read or written.
  static bool Update(const String& exeFile, const ResourceEdit& edit);
  static bool Set(const String& exeFile, const ResourceKey& key, ResourceData data);
};

}  // namespace zi
