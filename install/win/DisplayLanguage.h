// DisplayLanguage.h — the language the installer speaks: the project's, or the user's display language.
#pragma once

#include "common/core/project/InstallLanguage.h"

namespace zi {

// Speaks the language that projectValue fixes, or else the user's display language (under Wine: the
// locale's, from LC_ALL or LANG); a right-to-left language mirrors every window the process makes from now on,
// the message boxes and the folder dialog included.
Language SpeakLanguageOf(StringView projectValue);

}  // namespace zi
