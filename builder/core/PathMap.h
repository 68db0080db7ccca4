// PathMap.h — a project's Windows paths as files of another system, and back.
#pragma once

#include <optional>
#include <vector>

#include "builder/core/CommandLineCompile.h"

namespace zi {

// Wine's mapping of every drive's root: Z:\ is the native /.
inline constexpr char16_t kRootDrive[] = u"Z:\\";

class PathMap {
 public:
  // Each mapping names a Windows folder (its trailing backslash optional) and the native folder
  // that holds it; the longest matching prefix wins, and Z:\ is / unless a mapping says otherwise.
  explicit PathMap(const std::vector<PathMapping>& mappings);

  // The native path of an absolute Windows path; none when no mapping covers it.
  std::optional<String> ToNative(StringView windowsPath) const;

  // An absolute native path as Wine names it: Z:\ followed by the path, backslashes between folders.
  static String ToWindows(StringView nativePath);

 private:
  std::vector<PathMapping> mappings_;  // prefixes ending in a backslash, folders in a slash
};

}  // namespace zi
