// SortUnique.h — sorting name lists the way the builder's choice lists show them.
#pragma once

#include "common/core/Text.h"

namespace zi {

// Ascending by the locale-aware comparison that ignores case; of names that
// differ only in case, the first in sorted order (the earliest given) stays.
void SortUnique(StringList& list);

}  // namespace zi
