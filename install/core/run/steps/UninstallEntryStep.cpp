// UninstallEntryStep.cpp — the entry is made last and removed while its uninstaller is this install's.
#include "install/core/run/steps/UninstallEntryStep.h"

#include "common/core/TextCompare.h"

namespace zi {

void UninstallEntryStep::Make(size_t) {
  // Set before the call, so that Undo also takes back an entry left half written when the call
  // throws.
  made_ = true;
  c_.System.RegisterUninstall(c_.InstallFolder);
  c_.Log.Add(u"Wrote the uninstall entry " + c_.KeyName);
}

void UninstallEntryStep::Remove(size_t) {
  // Only a manifest that notes no entry stops here; without a manifest the removal is still tried.
  if (c_.Manifest && !c_.Manifest->UninstallEntry) return;
  c_.Log.Add(c_.System.UnregisterUninstall(c_.InstallFolder)
                 ? u"Removed the uninstall entry " + c_.KeyName
                 : u"Kept the uninstall entry " + c_.KeyName + u": it belongs to another install now.");
}

void UninstallEntryStep::Undo() {
  if (made_) c_.System.UnregisterUninstall(c_.InstallFolder);
}

void UninstallEntryStep::Retire() {
  if (!c_.Previous || !c_.Previous->UninstallEntry) return;
  const String& old = c_.Previous->EntryName;
  // Registry key names ignore case: with "MyApp" before and "myapp" now, both name the entry Make
  // wrote, and removing the old one would lose the new. An empty name gives no key to remove.
  if (old.empty() || SameNameNoCase(old, c_.KeyName)) return;
  c_.Log.Add(c_.System.UnregisterUninstallEntry(old, c_.InstallFolder)
                 ? u"Removed the uninstall entry " + old + u" of the previous version"
                 : u"Kept the uninstall entry " + old + u": it belongs to another install now.");
}

}  // namespace zi
