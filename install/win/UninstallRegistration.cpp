// UninstallRegistration.cpp — the uninstall key's values, in their order, and its removal.
#include "install/win/UninstallRegistration.h"

#include <algorithm>

#include "common/core/TextCompare.h"
#include "common/win/RegistryKey.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"
#include "install/core/run/RunServices.h"
#include "install/core/run/ShortcutRules.h"

namespace zi {
namespace {

// Optional details, written only when not empty.
struct OptionalValue {
  const char16_t* Name;
  PublishDetailRow Row;
};

constexpr OptionalValue kOptionalValues[] = {
    {u"ModifyPath", ModifyPathRow},
    {u"ProductID", ProductIdRow},
    {u"Publisher", PublisherRow},
    {u"DisplayVersion", DisplayVersionRow},
    {u"Contact", ContactRow},
    {u"HelpLink", HelpLinkRow},
    {u"RegCompany", RegisteredCompanyRow},
    {u"RegOwner", RegisteredOwnerRow},
    {u"ReadMe", ReadMeRow},
    {u"URLUpdateInfo", UrlUpdateInformationRow},
    {u"Comments", CommentsRow},
};

void Check(LONG status, const String& key, const char16_t* value) {
  if (status != ERROR_SUCCESS) {
    throw SystemError(u"The value " + String(value) + u" of " + key + u" cannot be written: " +
                      SystemMessage(static_cast<DWORD>(status)));
  }
}

// The uninstaller's path is quoted so that a folder with blanks cannot start another program.
String UninstallCommand(const InstallerRecords& records, const String& installPath) {
  return u"\"" + installPath + u"\\" + records.PublishDetails[UninstallStringRow] + u"\"";
}

// The uninstall command the entry holds now; empty when there is no entry.
String CurrentCommand(const RegistryPlace& place, const String& path) {
  return RegistryKey::Open(place.Root, path, KEY_READ).GetString(u"Uninstallstring").value_or(String{});
}

// An entry written by another install whose uninstaller is still there.
void RefuseAnotherProgramsEntry(const String& current, const String& ours, const String& keyName) {
  if (current.empty() || SameNameNoCase(current, ours)) return;
  const bool quoted = current.size() > 2 && current.front() == u'"';
  const String uninstaller = quoted ? current.substr(1, current.find(u'"', 1) - 1) : current;
  const DWORD seen = GetFileAttributesW(W(uninstaller));
  if (seen == INVALID_FILE_ATTRIBUTES || (seen & FILE_ATTRIBUTE_DIRECTORY)) return;  // left behind: taken over
  throw SystemError(u"The uninstall entry " + keyName +
                    u" belongs to another installed program, whose uninstaller is " + uninstaller +
                    u"; uninstall it first.");
}

// Units of 1,024 bytes, whole ones started, as Windows' list shows sizes.
DWORD Kilobytes(std::uint64_t bytes) {
  return static_cast<DWORD>(std::min<std::uint64_t>((bytes + 1023) / 1024, 0xFFFFFFFFu));
}

}  // namespace

void RegisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& installPath) {
  const auto& f = records.PublishDetails;
  if (f[KeyNameRow].empty()) return;
  const String path = place.Of(f[KeyNameRow]);
  const String shown = place.Name + f[KeyNameRow];
  const String uninstaller = UninstallCommand(records, installPath);
  RefuseAnotherProgramsEntry(CurrentCommand(place, path), uninstaller, f[KeyNameRow]);
  RegistryKey key = RegistryKey::Create(place.Root, path);
  Check(key.SetString(u"DisplayName", f[DisplayNameRow]), shown, u"DisplayName");
  Check(key.SetString(u"Uninstallstring", uninstaller), shown, u"Uninstallstring");
  // What deployment tools run to uninstall without a window.
  Check(key.SetString(u"QuietUninstallString", uninstaller + u" /quiet"), shown, u"QuietUninstallString");
  // What stays on the disk: the installed files, not the archive they came in.
  const DWORD kilobytes = Kilobytes(records.InstalledBytes);
  Check(key.SetDword(u"Size", kilobytes), shown, u"Size");
  Check(key.SetDword(u"EstimatedSize", kilobytes), shown, u"EstimatedSize");
  Check(key.SetDword(u"SlowInfoCache", 1), shown, u"SlowInfoCache");
  // A value the project leaves empty goes: an upgrade's entry holds nothing of the version before.
  if (!f[DisplayIconRow].empty()) {
    Check(key.SetString(u"DisplayIcon", PathBelow(installPath, f[DisplayIconRow])), shown, u"DisplayIcon");
  } else {
    key.DeleteValue(u"DisplayIcon");
  }
  for (const OptionalValue& v : kOptionalValues) {
    if (f[v.Row].empty()) {
      key.DeleteValue(v.Name);
    } else {
      Check(key.SetString(v.Name, f[v.Row]), shown, v.Name);
    }
  }
  key.Flush();
}

std::optional<std::vector<RegistryValue>> UninstallEntryValues(const RegistryPlace& place,
                                                               const InstallerRecords& records) {
  const String& keyName = records.PublishDetails[KeyNameRow];
  if (keyName.empty()) return std::nullopt;
  const RegistryKey key = RegistryKey::Open(place.Root, place.Of(keyName), KEY_READ);
  if (!key.IsOpen()) return std::nullopt;
  return key.Values();
}

void RestoreUninstallEntry(const RegistryPlace& place, const InstallerRecords& records,
                           const std::vector<RegistryValue>& values) {
  const String path = place.Of(records.PublishDetails[KeyNameRow]);
  RegDeleteTreeW(place.Root, W(path));
  RegistryKey key = RegistryKey::Create(place.Root, path);
  for (const RegistryValue& value : values) key.SetValue(value);
  key.Flush();
}

bool UnregisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& installPath) {
  return UnregisterUninstall(place, records, records.PublishDetails[KeyNameRow], installPath);
}

bool UnregisterUninstall(const RegistryPlace& place, const InstallerRecords& records, const String& keyName,
                         const String& installPath) {
  if (keyName.empty()) return false;
  const String path = place.Of(keyName);
  if (!SameNameNoCase(CurrentCommand(place, path), UninstallCommand(records, installPath))) return false;
  RegDeleteTreeW(place.Root, W(path));
  RegDeleteKeyW(place.Root, W(path));
  return true;
}

}  // namespace zi
