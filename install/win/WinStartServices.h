// WinStartServices.h — the installer's start over Win32: version, folders, relocation, mutex, bundle.
#pragma once

#include <windows.h>

#include "common/win/KernelHandle.h"
#include "install/core/start/Bootstrap.h"

namespace zi {

// Puts the installer's start behind the StartServices interface, so code written against it calls
// no Win32 itself. Both calls that run a program return an optional int, which keeps "no result"
// apart from a result of 0. The mutex handle is the only state held between calls.
class WinStartServices : public StartServices {
 public:
  int WindowsMajorVersion() override;
  InstallerFolders SpecialFolders() override;
  String ModulePath() override;
  std::optional<int> RunAndWait(const String& program, const String& arguments) override;
  void Sleep(int milliseconds) override;
  bool CreateInstallerMutex() override;
  void CloseInstallerMutex() override;
  void UnpackBundle(const String& resourceName, const String& folder) override;
  std::string BundledFile(const String& resourceName, const String& entryName, std::uint64_t largest) override;
  bool IsElevated() override;
  std::optional<int> RunElevatedAndWait(const String& program, const String& arguments) override;
  bool OwnFileIntact() override;

 private:
  KernelHandle mutex_;
};

}  // namespace zi
