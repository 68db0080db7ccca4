// DesktopIconStep.cpp — an icon is made for a slot with both its title and its path.
#include "install/core/run/steps/DesktopIconStep.h"

namespace zi {
namespace {

bool Complete(const DesktopIcon& s) { return !s.Title.empty() && !s.Path.empty(); }

}  // namespace

void DesktopIconStep::Make(size_t slot) {
  const DesktopIcon& s = c_.Items.DesktopIcons[slot];
  if (!Complete(s)) return;
  const String target = c_.Below(s.Path);
  c_.Manifest->DesktopIcons.push_back(s);
  c_.System.CreateDesktopIcon(target, s.Title);
  c_.Log.Add(u"Made the desktop icon \"" + s.Title + u"\" for " + target);
}

void DesktopIconStep::Remove(size_t slot) {
  const DesktopIcon& s = c_.Items.DesktopIcons[slot];
  if (Complete(s) && MadeByTheInstall(c_.Manifest, &UninstallManifest::DesktopIcons, s)) RemoveIcon(s);
}

void DesktopIconStep::Retire() {
  for (const DesktopIcon& s : Replaced(c_, &UninstallManifest::DesktopIcons)) RemoveIcon(s);
}

void DesktopIconStep::RemoveIcon(const DesktopIcon& s) {
  const String target = c_.Below(s.Path);
  c_.Log.Add(c_.System.RemoveDesktopIcon(target, s.Title)
                 ? u"Removed the desktop icon \"" + s.Title + u"\""
                 : u"Kept the desktop icon \"" + s.Title + u"\": it no longer points to " + target + u".");
}

// An icon of the replaced version with the same title was written over: it comes back.
void DesktopIconStep::Undo() {
  for (const DesktopIcon& i : MadeAnew(c_, &UninstallManifest::DesktopIcons)) {
    c_.System.RemoveDesktopIcon(c_.Below(i.Path), i.Title);
    const auto before = WrittenOver(c_, &UninstallManifest::DesktopIcons, i,
                                    [](const DesktopIcon& a, const DesktopIcon& b) { return a.Title == b.Title; });
    if (before) c_.System.CreateDesktopIcon(c_.Below(before->Path), before->Title);
  }
}

}  // namespace zi
