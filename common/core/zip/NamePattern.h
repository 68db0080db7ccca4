// NamePattern.h — file-name wildcards as the shell's item filter takes them ("*.txt", "Logo.???").
#pragma once

#include "common/core/Text.h"

namespace zi::zip {

// "*" matches any run of characters, "?" any one; letters match without regard to case.
bool MatchesPattern(StringView name, StringView pattern);

}  // namespace zi::zip
