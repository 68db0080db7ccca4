// WinStartServices.h — the installer's start over Win32: version, folders, relocation, mutex, bundle.
#pragma once

#include <windows.h>

#include "install/core/Bootstrap.h"

namespace zi {

class WinStartServices : public StartServices {
 public:
  ~WinStartServices() override;

  int WindowsMajorVersion() override;
  InstallerFolders SpecialFolders() override;
  String ModulePath() override;
  void StartProgram(const String& program) override;
  void Sleep(int milliseconds) override;
  bool CreateInstallerMutex() override;
  void CloseInstallerMutex() override;
  bool SaveResourceToFile(const String& resourceName, const String& file) override;
  void Unzip(const String& zipFile, const String& folder) override;

 private:
  HANDLE mutex_ = nullptr;
};

}  // namespace zi
