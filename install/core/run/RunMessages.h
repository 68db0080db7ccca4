// RunMessages.h — the status lines and closing messages of the install and uninstall run.
#pragma once

#include "common/core/Text.h"

namespace zi {

inline constexpr char16_t kPreparingToInstall[] = u"Preparing To Install...";
inline constexpr char16_t kPreparingToUninstall[] = u"Preparing To Uninstall...";
inline constexpr char16_t kInstallingFile[] = u"Installing File : ";
inline constexpr char16_t kRemovingProgramFiles[] = u"Removing Program Files...";
inline constexpr char16_t kCancelling[] = u"Cancelling...";
inline constexpr char16_t kSoftwareNotInstalled[] = u"Software Not Installed";
inline constexpr char16_t kSetupCancelled[] = u"Setup Cancelled Due To User Request";
inline constexpr char16_t kUninstallerName[] = u"Uninstall.EXE";

inline String ExtractionFailed(const String& reason) { return u"The program files could not be installed. " + reason; }
// cause: the system's reason, as the end of a sentence; empty when it gave none.
inline String UninstallerCopyFailed(const String& target, const String& cause) {
  return u"The uninstaller could not be written to " + target + (cause.empty() ? u"." : u": " + cause + u".");
}
inline constexpr char16_t kArchiveUnreadable[] =
    u"The list of files could not be read from the setup archive, so nothing was installed.";
inline String RecordUnusable(const String& record, const String& why) {
  return u"The install record " + record + u" cannot be used, so nothing was removed. " + why;
}
inline String EmptyInstallRecord(const String& record) {
  return u"The install record " + record + u" names no install folder, so nothing was removed.";
}
inline String ManifestUnusable(const String& manifest, const String& why) {
  return u"The uninstall manifest " + manifest + u" cannot be used, so nothing was removed. " + why;
}
inline String InstallThroughLink(const String& link) {
  return u"The install folder holds a link or junction at " + link +
         u", which could lead outside it, so nothing was installed.";
}
inline String CannotReplace(const String& file) {
  return u"The file " + file + u" cannot be replaced, so nothing was installed.";
}
inline String SetAsideFailed(const String& folder) {
  return u"The files that " + folder + u" holds cannot be set aside while they are replaced, so nothing was installed.";
}
inline constexpr char16_t kListingFailed[] =
    u"The list of installed files could not be read from the setup archive, so nothing was removed.";

}  // namespace zi
