// AssociationStep.cpp — a file type is registered for a slot with all four of its fields.
#include "install/core/run/steps/AssociationStep.h"

namespace zi {
namespace {

bool Complete(const Association& s) {
  return !s.Ext.empty() && !s.Desc.empty() && !s.ExeFile.empty() && !s.IconFile.empty();
}

}  // namespace

void AssociationStep::Make(size_t slot) {
  const Association& s = c_.Items.Associations[slot];
  // Slots() is the fixed kSlotCount, so unfilled slots come through here too and are passed over.
  if (!Complete(s)) return;
  const String exe = c_.Below(s.ExeFile);
  // Noted with its paths still relative, as the project gives them: Remove and Replaced find an
  // item by equality, and Below is applied again at each use.
  c_.Manifest->Associations.push_back(s);
  c_.System.RegisterAssociation(s.Ext, s.Desc, exe, c_.Below(s.IconFile));
  c_.Log.Add(u"Registered the file type " + s.Ext + u" (" + s.Desc + u") for " + exe);
}

void AssociationStep::Remove(size_t slot) {
  const Association& s = c_.Items.Associations[slot];
  if (Complete(s) && MadeByTheInstall(c_.Manifest, &UninstallManifest::Associations, s)) Unregister(s);
}

void AssociationStep::Retire() {
  for (const Association& s : Replaced(c_, &UninstallManifest::Associations)) Unregister(s);
}

// The full program path goes along because the type is given up only while it still opens that
// program; a false result is logged as kept and the run goes on.
void AssociationStep::Unregister(const Association& s) {
  const String exe = c_.Below(s.ExeFile);
  c_.Log.Add(c_.System.UnregisterAssociation(s.Ext, s.Desc, exe, c_.Below(s.IconFile))
                 ? u"Unregistered the file type " + s.Ext
                 : u"Kept the file type " + s.Ext + u": it no longer opens " + exe + u".");
}

void AssociationStep::Undo() {
  // MadeAnew reads the manifest without a check, so it must be set by now.
  for (const Association& a : MadeAnew(c_, &UninstallManifest::Associations)) {
    c_.System.UnregisterAssociation(a.Ext, a.Desc, c_.Below(a.ExeFile), c_.Below(a.IconFile));
  }
}

}  // namespace zi
