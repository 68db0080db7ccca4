// VersionMessages.h — what a start over an installed version of the product says.
#pragma once

#include "common/core/Text.h"

namespace zi {

// A version text as the messages name it; an install made before versions were recorded has none.
inline String VersionName(const String& version) { return version.empty() ? u"an earlier version" : u"version " + version; }

inline String UpgradeQuestion(const String& product, const String& installed, const String& offered) {
  return product + u" is installed in " + VersionName(installed) + u". Do you wish to upgrade it to " +
         VersionName(offered) + u"?";
}

inline String NewerInstalled(const String& product, const String& installed, const String& offered) {
  return product + u" is installed in " + VersionName(installed) + u", which is newer than " + VersionName(offered) +
         u"; nothing was changed. /allowdowngrade replaces it.";
}

}  // namespace zi
