// WinExecutableResources.h — resource updates of an executable through the Windows resource update functions.
#pragma once

#include "ExecutableResources.h"

namespace zi {

class WinExecutableResources : public ExecutableResources {
 public:
  bool AddSupportResource(const String& exeFile, const String& dataFile, const String& name) override;
  bool ReplaceExeIcon(const String& iconFile, const String& exeFile) override;
};

}  // namespace zi
