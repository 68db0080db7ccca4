// WinSystemIntegration.h — the run's system integration over the shell and the registry.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "install/core/run/RunServices.h"
#include "install/core/start/Bootstrap.h"
#include "install/core/start/InstallerRecords.h"
#include "install/win/FileAssociations.h"
#include "install/win/ScopeRegistry.h"
#include "install/win/ShellShortcuts.h"
#include "install/win/UninstallRegistration.h"

namespace zi {

class WinSystemIntegration : public SystemIntegration {
 public:
  // folders: the scope's desktop and Start menu; the registrations go to the scope's keys.
  WinSystemIntegration(const ScopeFolders& folders, InstallScope scope, const InstallerRecords& records)
      : shortcuts_(folders.Desktop, folders.StartMenu),
        records_(records),
        classes_(FileTypesPlace(scope)),
        entries_(UninstallPlace(scope)) {}

  void CreateDesktopIcon(const String& target, const String& title) override;
  bool RemoveDesktopIcon(const String& target, const String& title) override;
  void CreateProgramGroup(const String& groupName) override;
  void CreateGroupShortcut(const String& groupName, const String& target, const String& title) override;
  bool RemoveGroupShortcut(const String& groupName, const String& target, const String& title) override;
  void RegisterAssociation(const String& ext, const String& desc, const String& exeFile,
                           const String& iconFile) override;
  bool UnregisterAssociation(const String& ext, const String& desc, const String& exeFile,
                             const String& iconFile) override;
  void RegisterUninstall(const String& installPath) override;
  bool UnregisterUninstall(const String& installPath) override;
  bool UnregisterUninstallEntry(const String& keyName, const String& installPath) override;

 private:
  ShellShortcuts shortcuts_;
  const InstallerRecords& records_;
  RegistryPlace classes_, entries_;
  // What this process's registrations wrote over, by extension and description: a rollback puts it back.
  std::map<std::pair<String, String>, std::vector<ReplacedValue>> replaced_;
  // The entry's values that this process's registration wrote over.
  std::optional<std::vector<RegistryValue>> replacedEntry_;
};

}  // namespace zi
