// BuilderInstallation.h — the shipped programs in dist, and a builder installed from them into a test folder.
#pragma once

#include <optional>

#include "tests/support/WinTestSupport.h"

namespace zi::test {

inline String DistFile(const char16_t* relative) { return HostPathToWindows(DIST_DIR_HOST) + u"\\" + relative; }

// Builder.exe with the runtime and UnRar.dll where it looks for them, under folder (ending in a
// backslash); the dist file that could not be copied, if any.
inline std::optional<String> InstallBuilder(const String& folder) {
  for (const String& f : {folder, folder + u"1032", folder + u"1032\\Software", folder + u"1032\\Libs"}) {
    CreateDirectoryW(W(f), nullptr);
  }
  for (const char16_t* file : {u"Builder.exe", u"1032\\Software\\Installer.EXE", u"1032\\Libs\\UnRar.dll"}) {
    if (!CopyFileW(W(DistFile(file)), W(folder + file), FALSE)) return DistFile(file);
  }
  return std::nullopt;
}

}  // namespace zi::test
