// ProductVersion.h — the order of a product's versions, as the project's "Display Version" gives them.
#pragma once

#include <compare>

#include "common/core/Text.h"

namespace zi {

// Dotted numbers compare part by part as numbers ("1.10" after "1.9"; "1.0" and "1.0.0" are the
// same; leading zeros do not count). A part that is not a plain number compares by the number it
// starts with, then by the rest as text without regard to case, a part without a rest first
// ("2" before "2a" before "2b"); text around the parts (a leading "v", blanks) counts as part of
// them. Two empty versions are the same; an empty one comes before any other.
std::strong_ordering CompareVersions(StringView a, StringView b);

}  // namespace zi
