// GroupShortcutStep.cpp — a shortcut is made for a slot with its group, title and path; the uninstall
// removes each while it still points there, then its group once empty.
#include "install/core/run/steps/GroupShortcutStep.h"

namespace zi {
namespace {

bool Complete(const ProgramGroup& s) { return !s.GroupName.empty() && !s.Title.empty() && !s.Path.empty(); }

}  // namespace

void GroupShortcutStep::Make(size_t slot) {
  const ProgramGroup& s = c_.Items.ProgramGroups[slot];
  if (!Complete(s)) return;
  c_.Manifest->GroupShortcuts.push_back(s);
  c_.System.CreateProgramGroup(s.GroupName);
  c_.System.CreateGroupShortcut(s.GroupName, c_.Below(s.Path), s.Title);
  c_.Log.Add(u"Made the shortcut \"" + s.Title + u"\" in the program group \"" + s.GroupName + u"\"");
}

void GroupShortcutStep::Remove(size_t slot) {
  const ProgramGroup& s = c_.Items.ProgramGroups[slot];
  if (!Complete(s) || !MadeByTheInstall(c_.Manifest, &UninstallManifest::GroupShortcuts, s)) return;
  RemoveLogged(s);
}

// Each removal names its shortcut; one that points elsewhere now belongs to another.
void GroupShortcutStep::RemoveLogged(const ProgramGroup& g) {
  c_.Log.Add(c_.System.RemoveGroupShortcut(g.GroupName, c_.Below(g.Path), g.Title)
                 ? u"Removed the shortcut \"" + g.Title + u"\" of the program group \"" + g.GroupName + u"\""
                 : u"Kept the shortcut \"" + g.Title + u"\" of the program group \"" + g.GroupName +
                       u"\": it no longer points to " + c_.Below(g.Path) + u".");
}

// One shortcut at a time: the group may also hold shortcuts of the version an upgrade replaces, and
// one of them of the same title was written over: it comes back.
void GroupShortcutStep::Undo() {
  for (const ProgramGroup& g : MadeAnew(c_, &UninstallManifest::GroupShortcuts)) {
    c_.System.RemoveGroupShortcut(g.GroupName, c_.Below(g.Path), g.Title);
    const auto before = WrittenOver(
        c_, &UninstallManifest::GroupShortcuts, g,
        [](const ProgramGroup& a, const ProgramGroup& b) { return a.GroupName == b.GroupName && a.Title == b.Title; });
    if (before) c_.System.CreateGroupShortcut(before->GroupName, c_.Below(before->Path), before->Title);
  }
}

void GroupShortcutStep::Retire() {
  for (const ProgramGroup& g : Replaced(c_, &UninstallManifest::GroupShortcuts)) RemoveLogged(g);
}

}  // namespace zi
