// TextCompare.h — the locale-aware, case-insensitive comparison used for sorting names.
//
// On Windows it is the system's comparison for the user's locale; natively it
// compares case-folded text, which orders file names the same way.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Negative, zero or positive, like strcmp.
int CompareTextNoCase(StringView a, StringView b);

// Whether two names are the same as Windows matches file, folder and registry key names:
// code unit by code unit, ignoring case.
bool SameNameNoCase(StringView a, StringView b);

}  // namespace zi
