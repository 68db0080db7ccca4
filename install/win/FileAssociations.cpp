// FileAssociations.cpp — the association keys, written outermost first and removed innermost first.
#include "install/win/FileAssociations.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "common/win/RegistryKey.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/ShortcutRules.h"

namespace zi {
namespace {

struct AssociationKey {
  String Path;
  std::optional<String> Default;  // none for a key the install creates only as a parent
};

// In writing order; removal walks it backwards.
std::vector<AssociationKey> KeysOf(const String& ext, const String& desc, const String& exePath,
                                   const String& iconPath) {
  return {{ext, desc},
          {desc, desc},
          {desc + u"\\DefaultIcon", iconPath},
          {desc + u"\\Shell", std::nullopt},
          {desc + u"\\Shell\\Open", u"&Open"},
          {desc + u"\\Shell\\Open\\Command", u"\"" + exePath + u"\" \"%1\""}};
}

void NotifyShell() { SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr); }

}  // namespace

std::vector<ReplacedValue> RegisterAssociation(const RegistryPlace& classes, const String& ext, const String& desc,
                                               const String& exePath, const String& iconPath) {
  std::vector<ReplacedValue> replaced;
  for (const AssociationKey& k : KeysOf(ext, desc, exePath, iconPath)) {
    if (!k.Default) continue;
    RegistryKey key = RegistryKey::Create(classes.Root, classes.Of(k.Path));
    if (const std::optional<String> before = key.GetString(u""); before && *before != *k.Default) {
      replaced.push_back({k.Path, *before});
    }
    const LONG status = key.SetString(u"", *k.Default);
    if (status != ERROR_SUCCESS) {
      throw SystemError(u"The file type key " + classes.Name + k.Path + u" cannot be written: " +
                        SystemMessage(static_cast<DWORD>(status)));
    }
    key.Flush();
  }
  NotifyShell();
  return replaced;
}

// Installs before this one joined the paths with "/": a value that differs only in that, or in the
// case of its letters, is still the one the install wrote.
bool UnregisterAssociation(const RegistryPlace& classes, const String& ext, const String& desc, const String& exePath,
                           const String& iconPath, const std::vector<ReplacedValue>& replaced) {
  const std::vector<AssociationKey> keys = KeysOf(ext, desc, exePath, iconPath);
  bool removed = false;
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
    bool empty = false;
    {
      RegistryKey key = RegistryKey::Open(classes.Root, classes.Of(k->Path), KEY_ALL_ACCESS);
      if (!key.IsOpen()) continue;
      const std::optional<String> value = key.GetString(u"");
      if (k->Default && value && SamePath(*value, *k->Default)) {
        const auto before = std::find_if(replaced.begin(), replaced.end(),
                                         [&](const ReplacedValue& r) { return r.KeyPath == k->Path; });
        before == replaced.end() ? key.DeleteValue(u"") : key.SetString(u"", before->Before);
        removed = true;
      }
      empty = key.ValueCount() == 0 && key.SubkeyCount() == 0;
    }
    if (empty) RegDeleteKeyW(classes.Root, W(classes.Of(k->Path)));
  }
  NotifyShell();
  return removed;
}

}  // namespace zi
