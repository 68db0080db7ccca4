// RunStep.h — one kind of item a run makes and removes (desktop icons, group shortcuts, file types,
// the install record with its manifest, the uninstall entry). The install, the uninstall and the
// rollback of a failed install walk the same list of steps, each in its own direction.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "common/core/FileSystem.h"
#include "install/core/run/RunLog.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/ShortcutRules.h"
#include "install/core/run/UninstallManifest.h"

namespace zi {

// What the steps reach. The install folder and the manifest are the run's, filled in as it goes.
struct StepContext {
  SystemIntegration& System;
  FileSystem& Files;
  RunLog& Log;
  const SlotLists& Items;
  const String& InstallFolder;
  String RecordPath;  // the install record; its manifest stands beside it
  String KeyName;     // the uninstall entry's name, for the log
  // What the install made, noted before each item is made, so a half-made one is undone too; for
  // an uninstall what the install noted, none for an install made before manifests.
  std::optional<UninstallManifest>& Manifest;
  // For an upgrade, what the version it replaces made; none otherwise.
  const std::optional<UninstallManifest>& Previous;

  String Below(const String& relative) const { return PathBelow(InstallFolder, relative); }
};

class RunStep {
 public:
  explicit RunStep(StepContext& context) : c_(context) {}
  virtual ~RunStep() = default;
  // How many times a run calls Make or Remove: once per slot of an item list, else once.
  virtual size_t Slots() const { return 1; }
  // The install: notes the slot's item in the manifest, makes it, and logs it.
  virtual void Make(size_t slot) = 0;
  // The uninstall: removes the slot's item when the install made it, and logs what it did.
  virtual void Remove(size_t slot) = 0;
  // A failed or cancelled install: takes back what Make noted, newest first, but what the version an
  // upgrade replaces had made the same way stays as it was.
  virtual void Undo() = 0;
  // A committed upgrade: removes, as its uninstall would, what the replaced version made and this
  // one did not.
  virtual void Retire() {}

 protected:
  StepContext& c_;
};

// A step over the slots of one of the project's item lists.
class SlotStep : public RunStep {
 public:
  using RunStep::RunStep;
  size_t Slots() const override { return kSlotCount; }
};

// True when the uninstall may remove s: the manifest lists it, or there is none to ask.
template <class Item>
bool MadeByTheInstall(const std::optional<UninstallManifest>& manifest, std::vector<Item> UninstallManifest::*made,
                      const Item& s) {
  if (!manifest) return true;
  const std::vector<Item>& listed = (*manifest).*made;
  return std::find(listed.begin(), listed.end(), s) != listed.end();
}

// What a rollback takes back: what this install made, newest first, less what the replaced version
// had made the same way.
template <class Item>
std::vector<Item> MadeAnew(const StepContext& c, std::vector<Item> UninstallManifest::*made) {
  const std::vector<Item>& now = (*c.Manifest).*made;
  std::vector<Item> items;
  for (auto i = now.rbegin(); i != now.rend(); ++i) {
    if (!c.Previous || !MadeByTheInstall(c.Previous, made, *i)) items.push_back(*i);
  }
  return items;
}

// The item of the replaced version that an item made anew wrote over: one of the same name (sameName)
// that is not the same item. A rollback makes it again.
template <class Item, class SameName>
std::optional<Item> WrittenOver(const StepContext& c, std::vector<Item> UninstallManifest::*made, const Item& item,
                                SameName sameName) {
  if (!c.Previous) return std::nullopt;
  for (const Item& before : (*c.Previous).*made) {
    if (sameName(before, item) && !(before == item)) return before;
  }
  return std::nullopt;
}

// What an upgrade retires: what the replaced version made that this one did not.
template <class Item>
std::vector<Item> Replaced(const StepContext& c, std::vector<Item> UninstallManifest::*made) {
  std::vector<Item> items;
  if (!c.Previous) return items;
  for (const Item& i : (*c.Previous).*made) {
    if (!MadeByTheInstall(c.Manifest, made, i)) items.push_back(i);
  }
  return items;
}

}  // namespace zi
