// UninstallRegistration.cpp — the uninstall key's values, in their order, and its removal.
#include "install/win/UninstallRegistration.h"

#include <algorithm>

#include "common/win/RegistryKey.h"
#include "common/win/SystemMessage.h"
#include "common/win/WinText.h"
#include "install/core/RunServices.h"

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

}  // namespace

void RegisterUninstall(const InstallerRecords& records, const String& installPath) {
  const auto& f = records.PublishDetails;
  if (f[KeyNameRow].empty()) return;
  const String path = kUninstallRoot + f[KeyNameRow];
  const String shown = u"HKEY_LOCAL_MACHINE\\" + path;
  RegistryKey key = RegistryKey::Create(HKEY_LOCAL_MACHINE, path);
  // The uninstaller's path is quoted so that a folder with blanks cannot start another program.
  Check(key.SetString(u"DisplayName", f[DisplayNameRow]), shown, u"DisplayName");
  const String uninstaller = u"\"" + installPath + u"\\" + f[UninstallStringRow] + u"\"";
  Check(key.SetString(u"Uninstallstring", uninstaller), shown, u"Uninstallstring");
  // What deployment tools run to uninstall without a window.
  Check(key.SetString(u"QuietUninstallString", uninstaller + u" /quiet"), shown, u"QuietUninstallString");
  const std::uint64_t megabytes = static_cast<std::uint64_t>(std::max(records.AppicationSize, 0));
  const auto kilobytes = static_cast<DWORD>(std::min<std::uint64_t>(megabytes * 1024u, 0xFFFFFFFFu));
  Check(key.SetDword(u"Size", kilobytes), shown, u"Size");
  Check(key.SetDword(u"EstimatedSize", kilobytes), shown, u"EstimatedSize");
  Check(key.SetDword(u"SlowInfoCache", 1), shown, u"SlowInfoCache");
  if (!f[DisplayIconRow].empty()) {
    Check(key.SetString(u"DisplayIcon", installPath + u"/" + f[DisplayIconRow]), shown, u"DisplayIcon");
  }
  for (const OptionalValue& v : kOptionalValues) {
    if (!f[v.Row].empty()) Check(key.SetString(v.Name, f[v.Row]), shown, v.Name);
  }
  key.Flush();
}

void UnregisterUninstall(const InstallerRecords& records) {
  const String& keyName = records.PublishDetails[KeyNameRow];
  if (keyName.empty()) return;
  const String path = kUninstallRoot + keyName;
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, W(path));
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, W(path));
}

}  // namespace zi
