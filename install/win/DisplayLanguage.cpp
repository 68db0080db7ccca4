// DisplayLanguage.cpp — the user's display language, and the process's layout that follows it.
#include "install/win/DisplayLanguage.h"

#include <windows.h>

#include "install/core/texts/InstallerTexts.h"

namespace zi {

Language SpeakLanguageOf(StringView projectValue) {
  const Language language = LanguageToShow(projectValue, GetUserDefaultUILanguage());
  UseLanguage(language);
  SetProcessDefaultLayout(IsRightToLeft(language) ? LAYOUT_RTL : 0);
  return language;
}

}  // namespace zi
