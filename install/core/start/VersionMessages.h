// VersionMessages.h — what a start over an installed version of the product says, in the current language.
#pragma once

#include "common/core/Text.h"
#include "install/core/texts/InstallerTexts.h"

namespace zi {

// A version text as the messages name it; an install made before versions were recorded has none.
inline String VersionName(const String& version) {
  return version.empty() ? Text(TextId::EarlierVersion) : Text(TextId::VersionNamed, {version});
}

inline String UpgradeQuestion(const String& product, const String& installed, const String& offered) {
  return Text(TextId::UpgradeQuestion, {product, VersionName(installed), VersionName(offered)});
}

inline String NewerInstalled(const String& product, const String& installed, const String& offered) {
  return Text(TextId::NewerInstalled, {product, VersionName(installed), VersionName(offered)});
}

}  // namespace zi
