// WinSystemIntegration.cpp — forwards the run's calls to shortcuts, associations and the uninstall entry.
#include "install/win/WinSystemIntegration.h"

#include "install/win/UninstallRegistration.h"

namespace zi {

// Passes shortcut work to shortcuts_ and registry work to free functions, adding the memory that a
// rollback needs. RegisterAssociation collects what it wrote over in replaced_, and
// RegisterUninstall keeps the earlier entry in replacedEntry_; UnregisterAssociation and
// UnregisterUninstall hand these back. The memory lives in this object, so a registration must be
// undone through the instance that made it.
void WinSystemIntegration::CreateDesktopIcon(const String& target, const String& title) {
  shortcuts_.CreateDesktopIcon(target, title);
}
bool WinSystemIntegration::RemoveDesktopIcon(const String& target, const String& title) {
  return shortcuts_.RemoveDesktopIcon(target, title);
}
void WinSystemIntegration::CreateProgramGroup(const String& groupName) { shortcuts_.CreateProgramGroup(groupName); }
void WinSystemIntegration::CreateGroupShortcut(const String& groupName, const String& target, const String& title) {
  shortcuts_.CreateGroupShortcut(groupName, target, title);
}
bool WinSystemIntegration::RemoveGroupShortcut(const String& groupName, const String& target, const String& title) {
  return shortcuts_.RemoveGroupShortcut(groupName, target, title);
}
void WinSystemIntegration::RegisterAssociation(const String& ext, const String& desc, const String& exeFile,
                                               const String& iconFile) {
  // The first registration of a pair creates an empty list; a repeated one appends, so the oldest
  // replaced values stay in front.
  std::vector<ReplacedValue>& replaced = replaced_[{ext, desc}];
  for (ReplacedValue& r : zi::RegisterAssociation(classes_, ext, desc, exeFile, iconFile)) {
    replaced.push_back(std::move(r));
  }
}
bool WinSystemIntegration::UnregisterAssociation(const String& ext, const String& desc, const String& exeFile,
                                                 const String& iconFile) {
  // Looks up with find, since [] would add an entry; a pair not registered through this object
  // restores nothing.
  const auto found = replaced_.find({ext, desc});
  return zi::UnregisterAssociation(classes_, ext, desc, exeFile, iconFile,
                                   found == replaced_.end() ? std::vector<ReplacedValue>{} : found->second);
}
// An entry that was there before (the version an upgrade replaces) comes back on a rollback.
void WinSystemIntegration::RegisterUninstall(const String& installPath) {
  // Must come before the registration, which writes over these values.
  replacedEntry_ = UninstallEntryValues(entries_, records_);
  zi::RegisterUninstall(entries_, records_, installPath);
}
// Works on the key it is given and ignores replacedEntry_, so it removes and does not restore.
bool WinSystemIntegration::UnregisterUninstallEntry(const String& keyName, const String& installPath) {
  return zi::UnregisterUninstall(entries_, records_, keyName, installPath);
}

bool WinSystemIntegration::UnregisterUninstall(const String& installPath) {
  if (!replacedEntry_) return zi::UnregisterUninstall(entries_, records_, installPath);
  RestoreUninstallEntry(entries_, records_, *replacedEntry_);
  return true;
}

}  // namespace zi
