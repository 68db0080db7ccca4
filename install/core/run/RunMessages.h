// RunMessages.h — the closing messages of the install and uninstall run, in the current language.
#pragma once

#include "common/core/Text.h"
#include "install/core/texts/InstallerTexts.h"

namespace zi {

inline constexpr char16_t kUninstallerName[] = u"Uninstall.EXE";

inline String ExtractionFailed(const String& reason) { return Text(TextId::ExtractionFailed, {reason}); }
// cause: the system's reason, as the end of a sentence; empty when it gave none.
inline String UninstallerCopyFailed(const String& target, const String& cause) {
  return cause.empty() ? Text(TextId::UninstallerCopyFailed, {target})
                       : Text(TextId::UninstallerCopyFailedBecause, {target, cause});
}
inline String RecordUnusable(const String& record, const String& why) {
  return Text(TextId::RecordUnusable, {record, why});
}
inline String EmptyInstallRecord(const String& record) { return Text(TextId::EmptyInstallRecord, {record}); }
inline String ManifestUnusable(const String& manifest, const String& why) {
  return Text(TextId::ManifestUnusable, {manifest, why});
}
inline String InstallThroughLink(const String& link) { return Text(TextId::InstallThroughLink, {link}); }
inline String CannotReplace(const String& file) { return Text(TextId::CannotReplace, {file}); }
inline String SetAsideFailed(const String& folder) { return Text(TextId::SetAsideFailed, {folder}); }

}  // namespace zi
